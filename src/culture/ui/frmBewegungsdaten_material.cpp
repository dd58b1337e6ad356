// Culture data window, material mode: materials, material groups or all materials dragged
// from the material tree onto the culture's material rows, with quantities by reference unit.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "culture/mdlKulturPhasenInfo_regeln.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "culture/ui/frmBewegungsdaten_hilfen.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlTopfSubstrate.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/keyedtree.h"
#include "trees/ui/mdlFormen.h"

namespace tolvar {

namespace Ma = mdlKulturMaterial;
using culture::ui::Einfaerben;
using culture::ui::Phase;
using ui::Q;
using ui::S;

namespace {

// Last column that gets marked when rows dated within a phase are highlighted.
constexpr int kLetzteSpalte = Ma::kSpalteBezug;
// Key of the material tree's root node: dropping it adds a row for each material that is not a
// group and is flagged as shown in the tree.
const QString kWurzel = QStringLiteral("Material");

// The boxes of the material mode that show the chosen phase.
culture::ui::Phasenboxen Materialboxen(const frmBewegungsdaten& f) {
  // The light and duration boxes stay null, so PhaseZeigen skips those fields in this mode.
  return {.name = f.txtNameMaterial,
          .menge = f.txtMengeMaterial,
          .beginn = f.txtBeginnMaterial,
          .ende = f.txtEndeMaterial,
          .tt = f.txtTTMaterial,
          .nt = f.txtNTMaterial,
          .flaeche = f.txtMaterialFlaeche};
}

// The quantity of a dropped material: its units per reference unit times the phase's plants
// (per plant, per 1000 plants) or net area (per Nm², per 1000 Nm²); empty when it cannot be
// worked out.
std::string Menge(const MaterialSatz& m, const std::string& pflanzen, const std::string& flaeche) {
  // Each input is parsed separately, and a failed parse leaves its optional empty. Example:
  // Einheit "2", 500 plants, Bezug 2 gives 2 × 500 / 1000 = 1. A Bezug outside 1..4, or a missing
  // factor, leaves the quantity empty.
  const std::optional<double> e = base::ParseNumber(m.Einheit);
  const std::optional<double> p = base::ParseNumber(pflanzen);
  const std::optional<double> a = base::ParseNumber(flaeche);
  std::optional<double> menge;
  switch (m.Bezug) {
    case 1:
      if (e && p) menge = *e * *p;
      break;
    case 2:
      if (e && p) menge = *e * *p / 1000.0;
      break;
    case 3:
      if (e && a) menge = *e * *a;
      break;
    case 4:
      if (e && a) menge = *e * *a / 1000.0;
      break;
    default:
      break;
  }
  // A product that overflows to infinity or becomes NaN gives empty text, not a number.
  if (!menge || !std::isfinite(*menge)) return {};
  return base::NumberText(*menge);
}

// The reference text a drop writes (with a blank in "je 1000 Nm²").
QString DropBezugstext(const MaterialSatz& m) {
  // For the substrate group, reference units 1 and 2 are written as the volume units Liter and m³.
  // Units 3 and 4 read the same for every material.
  const bool substrat = m.UeberPNr == Ma::kSubstratGruppe;
  switch (m.Bezug) {
    case 1:
      return substrat ? QStringLiteral("Liter") : QStringLiteral("je Pflanze");
    case 2:
      return substrat ? QStringLiteral("m³") : QStringLiteral("je 1000 Pflanzen");
    case 3:
      return QStringLiteral("je Nm²");
    case 4:
      return QStringLiteral("je 1000 Nm²");
    default:
      return {};
  }
}

}  // namespace

// Needs a chosen culture and at least one phase node. The material frame is shown first and left
// again only when the materials or the culture's material rows fail to load.
void frmBewegungsdaten::cmbMaterial_Click() {
  const KulturSatz* kultur = GewaehlteKultur();
  if (kultur == nullptr) {
    lblKultur->clear();
    return;
  }
  if (trvPhasen->Count() == 0) return;
  ModusZeigen(fraMaterial);
  // A name stored as "0" counts as no value and shows as an empty label.
  lblPhasenUeberschriftMaterial->setText(kultur->Kulturname == "0" ? QString() : Q(kultur->Kulturname));
  trvMaterial->setEnabled(true);
  dtgMaterial->setEnabled(true);
  MaterialPhasenBaumAnzeigen();
  // Order matters: masters and vessels are loaded before the tree is filled, and the culture's
  // rows are loaded before the table is built from them.
  const bool materialien = mdlDatenLaden::MaterialienLaden();
  mdlTopfSubstrate::GefaesseLaden();
  mdlFormen::BewegungsdatenMaterialienAnzeigen();
  const bool zeilen = Ma::KulturMaterialLaden();
  KulturMaterialTabelleAnzeigen();
  if (!materialien || !zeilen) ModusZeigen(fraPhasenInfo);
}

// A culture chosen while the material mode is shown.
void frmBewegungsdaten::MaterialmodusFuellen() {
  // Same loading order as cmbMaterial_Click, plus the culture's locations, but load results are
  // ignored and the frame stays.
  mdlStandorte2::KulturStandorteLaden();
  MaterialPhasenBaumAnzeigen();
  mdlDatenLaden::MaterialienLaden();
  mdlTopfSubstrate::GefaesseLaden();
  mdlFormen::BewegungsdatenMaterialienAnzeigen();
  Ma::KulturMaterialLaden();
  KulturMaterialTabelleAnzeigen();
  const KulturSatz* kultur = GewaehlteKultur();
  // With no phases, Phase returns null and the calendar keeps its limits. Otherwise it spans the
  // work start to the last phase's end.
  const PhasenSatz* letzte = Phase(state().culture.AnzahlPhasen);
  if (kultur != nullptr && letzte != nullptr)
    culture::ui::KalenderBereich(movMaterial, kultur->Arbeitsbeginn, letzte->Ende);
}

void frmBewegungsdaten::cmbAbbruchMaterial_Click() {
  // Returns to phase info and puts back the culture name, unless it is the "0" placeholder.
  ModusZeigen(fraPhasenInfo);
  const KulturSatz* kultur = GewaehlteKultur();
  if (kultur != nullptr && kultur->Kulturname != "0") lblKultur->setText(Q(kultur->Kulturname));
}

void frmBewegungsdaten::MaterialPhasenBaumAnzeigen() {
  // Rebuilds the tree and shows phase 1 by default. A culture without phases leaves the boxes
  // empty.
  trvPhasenMaterial->Clear();
  culture::ui::PhasenBaumFuellen(trvPhasenMaterial);
  MaterialboxenLeeren();
  const PhasenSatz* p = Phase(1);
  if (p == nullptr) return;
  MaterialphaseZeigen(*p);
}

// All seven boxes are emptied first and then filled from the phase's fields that are not
// "0": a drop computes its quantity from the plants and the area shown, so it never takes
// those of a phase or culture shown before, and a phase without plants or area leaves the
// quantity that needs them empty (missing, not zero).
void frmBewegungsdaten::MaterialboxenLeeren() {
  for (QLineEdit* b : {txtNameMaterial, txtBeginnMaterial, txtEndeMaterial, txtTTMaterial, txtNTMaterial,
                       txtMengeMaterial, txtMaterialFlaeche}) {
    b->clear();
  }
}

void frmBewegungsdaten::MaterialphaseZeigen(const PhasenSatz& phase) {
  // Emptying first is needed because PhaseZeigen leaves a box untouched for a "0" field or a zero
  // date.
  MaterialboxenLeeren();
  culture::ui::PhaseZeigen(phase, Materialboxen(*this));
}

void frmBewegungsdaten::KulturMaterialTabelleAnzeigen() {
  const tolvar::State& s = state();
  ui::Grid* g = dtgMaterial;
  g->Clear();
  g->resize(6000 / 15, g->height());
  static constexpr int kBreiten[4] = {2150, 1200, 1200, 1550};
  for (int c = 0; c < 4; ++c) {
    g->SetColWidth(c, kBreiten[c]);
    g->SetColAlignment(c, c == 0 || c == 3 ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
    g->SetTextMatrix(0, c, Q(Ma::kMaterialKoepfe[c]));
  }
  // Rows are built from the loaded culture and the master data.
  const std::vector<Ma::MaterialZeile> zeilen = Ma::KulturMaterialTabelle(state().culture, state().masters);
  // Rows are set only when the stored count is positive: the larger of count and built rows, plus
  // the header. Example: count 3 and 5 built rows give 6 grid rows. With count 0, the rows left by
  // Clear bound how many are written.
  if (s.culture.AnzahlKulturMaterialien > 0)
    g->SetRows(std::max(s.culture.AnzahlKulturMaterialien, static_cast<int>(zeilen.size())) + 1);
  Einfaerben(g, 1, g->Rows() - 1, g->Cols() - 1, kWeiss);
  // Holds the material number of each grid row, since the grid shows only the name. Index 0
  // belongs to the header, and the size must track the grid's rows.
  m_materialNummern.assign(static_cast<std::size_t>(g->Rows()), std::string());
  for (std::size_t i = 0; i < zeilen.size() && static_cast<int>(i) + 1 < g->Rows(); ++i) {
    const int r = static_cast<int>(i) + 1;
    g->SetTextMatrix(r, Ma::kSpalteMaterial, Q(zeilen[i].Materialname));
    g->SetTextMatrix(r, Ma::kSpalteDatum, Q(zeilen[i].Datum));
    g->SetTextMatrix(r, Ma::kSpalteEinheiten, Q(zeilen[i].Menge));
    g->SetTextMatrix(r, Ma::kSpalteBezug, Q(zeilen[i].Bezugstext));
    m_materialNummern[i + 1] = zeilen[i].MaNr;
  }
}

// Keeps the number list as long as the cleared grid's rows.
void frmBewegungsdaten::MaterialgitterLeeren() {
  dtgMaterial->Clear();
  m_materialNummern.assign(static_cast<std::size_t>(dtgMaterial->Rows()), std::string());
}

// Reads rows 1 onward back out. At returns null past the list's end, leaving that row's MaNr at
// its default.
std::vector<Ma::MaterialZeile> frmBewegungsdaten::MaterialZeilen() const {
  std::vector<Ma::MaterialZeile> zeilen;
  const ui::Grid* g = dtgMaterial;
  for (int r = 1; r < g->Rows(); ++r) {
    Ma::MaterialZeile z;
    z.Materialname = S(g->TextMatrix(r, Ma::kSpalteMaterial));
    if (const std::string* nr = At(m_materialNummern, r)) z.MaNr = *nr;
    z.Datum = S(g->TextMatrix(r, Ma::kSpalteDatum));
    z.Menge = S(g->TextMatrix(r, Ma::kSpalteEinheiten));
    z.Bezugstext = S(g->TextMatrix(r, Ma::kSpalteBezug));
    zeilen.push_back(z);
  }
  return zeilen;
}

// Whitens every data row over columns 0..spalten, then marks one row. A zeile of 0 only clears the
// marks.
void frmBewegungsdaten::MaterialgitterMarkieren(int zeile, int spalten) {
  Einfaerben(dtgMaterial, 1, dtgMaterial->Rows() - 1, spalten, kWeiss);
  if (zeile >= 1) Einfaerben(dtgMaterial, zeile, zeile, spalten, kMarkierung);
}

// Choosing a phase shows it in the boxes and marks the rows dated within it.
void frmBewegungsdaten::trvPhasenMaterial_Click() {
  // The selected node's key is matched against each phase's KP_ID. An empty key or no match leaves
  // PhasenIndex as it was.
  tolvar::State& s = state();
  MaterialboxenLeeren();
  const std::string key = S(trvPhasenMaterial->SelectedItem());
  for (int k = 1; k <= mdlKulturPhasenInfo::kMaxPhasen; ++k) {
    const PhasenSatz* p = Phase(k);
    if (p != nullptr && !key.empty() && p->KP_ID == key) {
      s.selection.PhasenIndex = k;
      break;
    }
  }
  // Earlier marks are cleared before the newly chosen phase is applied.
  MaterialgitterMarkieren(0, kLetzteSpalte);
  const PhasenSatz* p = Phase(s.selection.PhasenIndex);
  if (p == nullptr) return;
  MaterialphaseZeigen(*p);
  // A phase whose start or end could not be read has no days to mark rows by.
  if (!mdlKulturPhasenInfo::TermineGelesen(*p)) return;
  ui::Grid* g = dtgMaterial;
  for (int r = 1; r < g->Rows(); ++r) {
    // The scan stops at the first row without a readable date, so rows after it stay unmarked.
    const std::optional<base::Date> d = culture::GitterDatum(S(g->TextMatrix(r, Ma::kSpalteDatum)));
    if (!d) break;
    // Both ends are inclusive: a row dated on the phase's last day is marked.
    if (*d >= p->Anfang && *d <= p->Ende) Einfaerben(g, r, r, kLetzteSpalte, kMarkierung);
  }
}

// Records the node under the cursor (an empty key when none) as the drag source and highlights it.
void frmBewegungsdaten::trvMaterial_MouseDown(int /*button*/, int /*shift*/, int x, int y) {
  const QString node = trvMaterial->HitTest(QPoint(x, y));
  state().windows.ZiehKnoten = S(node);
  trvMaterial->SetDropHighlight(node);
}

// A drag starts only from a node, so a drop never takes a node chosen earlier.
void frmBewegungsdaten::trvMaterial_MouseMove(int buttons, int /*shift*/, int /*x*/, int /*y*/) {
  // Only button value 1 with a recorded node starts the drag.
  if (buttons != 1 || state().windows.ZiehKnoten.empty()) return;
  state().windows.ZiehenAktiv = true;
  trvMaterial->SetDragIcon(imlMaterial->Picture(QStringLiteral("drag-material")));
  trvMaterial->Drag();
}

void frmBewegungsdaten::trvMaterial_MouseUp(int button, int /*shift*/, int x, int y) {
  // On a left-button release over a node, its key becomes the node key that a drop reads again.
  if (button == 1 && KnotenGetroffen(x, y)) KnotenSchluessel = trvMaterial->SelectedItem();
}

void frmBewegungsdaten::trvMaterial_DragOver(const ui::DragSource& /*source*/, int x, int y) {
  if (state().windows.ZiehenAktiv) trvMaterial->SetDropHighlight(trvMaterial->HitTest(QPoint(x, y)));
}

void frmBewegungsdaten::trvMaterial_DragDrop(const ui::DragSource& /*source*/, int /*x*/, int /*y*/) {
  // A drop on the tree itself resets highlight and drag flag only when no node is highlighted or
  // no drag node was recorded.
  if (trvMaterial->DropHighlight().isEmpty() || state().windows.ZiehKnoten.empty()) {
    trvMaterial->ClearDropHighlight();
    state().windows.ZiehenAktiv = false;
  }
}

// Each call raises the culture's material count, and the new count is the row written. The grid
// grows by at least one row each time. Example: count 3 and 5 rows give r = 4 and max(6, 5) = 6
// rows. The date cell takes the start box, and the quantity comes from the plant and area boxes.
int frmBewegungsdaten::MaterialZeileAnfuegen(int materialIndex) {
  tolvar::State& s = state();
  const MaterialSatz& m = s.masters.MaterialListe[static_cast<std::size_t>(materialIndex)];
  ui::Grid* g = dtgMaterial;
  const int r = ++s.culture.AnzahlKulturMaterialien;
  g->SetRows(std::max(g->Rows() + 1, r + 1));
  m_materialNummern.resize(static_cast<std::size_t>(g->Rows()));
  g->SetTextMatrix(r, Ma::kSpalteMaterial, Q(m.Materialname));
  g->SetTextMatrix(r, Ma::kSpalteDatum, txtBeginnMaterial->text());
  g->SetTextMatrix(r, Ma::kSpalteEinheiten, Q(Menge(m, S(txtMengeMaterial), S(txtMaterialFlaeche))));
  g->SetTextMatrix(r, Ma::kSpalteBezug, DropBezugstext(m));
  m_materialNummern[static_cast<std::size_t>(r)] = m.MaterialNr;
  return r;
}

void frmBewegungsdaten::dtgMaterial_DragDrop(const ui::DragSource& source, int /*x*/, int /*y*/) {
  // An empty name box means no phase is shown, so there are no plants, area or start date for the
  // rows.
  if (txtNameMaterial->text().isEmpty()) return;
  tolvar::State& s = state();
  int zuletzt = 0;
  // Only this window's material tree brings materials; its selected node is what was dragged.
  if (source.Is(trvMaterial)) {
    KnotenSchluessel = trvMaterial->SelectedItem();
    const std::string key = S(KnotenSchluessel);
    const int anzahl = static_cast<int>(s.masters.MaterialListe.size());
    int gefunden = -1;
    // The dragged key is looked up as a material number; an empty key is not looked up.
    if (const auto index = key.empty() ? std::nullopt : MaterialIndexMitNummer(s.masters, key)) {
      gefunden = static_cast<int>(*index);
      s.selection.MaterialIndex = gefunden;
    }
    if (KnotenSchluessel == kWurzel) {
      for (int j = 0; j < anzahl; ++j) {
        const MaterialSatz& m = s.masters.MaterialListe[static_cast<std::size_t>(j)];
        if (!m.Gliederungspunkt && m.ImBaum) zuletzt = MaterialZeileAnfuegen(j);
      }
    } else if (gefunden >= 0 && s.masters.MaterialListe[static_cast<std::size_t>(gefunden)].Gliederungspunkt) {
      // Every material shown below the group, at any depth, in the tree's node order.
      for (int pos = 1; pos <= trvMaterial->Count(); ++pos) {
        const QString blatt = trvMaterial->KeyAt(pos);
        if (!trvMaterial->Children(blatt).isEmpty()) continue;
        bool darunter = false;
        // The walk ends once the group is found, at the root, or at an empty parent key.
        for (QString k = blatt; !k.isEmpty(); k = trvMaterial->ParentKey(k)) {
          if (k == KnotenSchluessel) darunter = true;
          if (darunter || k == kWurzel) break;
        }
        if (!darunter) continue;
        for (int j = 0; j < anzahl; ++j) {
          const MaterialSatz& m = s.masters.MaterialListe[static_cast<std::size_t>(j)];
          // A leaf may match several list entries; each match that is not a group adds its own
          // row.
          if (m.MaterialNr == S(blatt) && !m.Gliederungspunkt) zuletzt = MaterialZeileAnfuegen(j);
        }
      }
    } else if (gefunden >= 0) {
      zuletzt = MaterialZeileAnfuegen(gefunden);
    }
  }
  // Marks the last added row over all columns. When nothing was added, zuletzt is 0 and the marks
  // are only cleared.
  MaterialgitterMarkieren(zuletzt, dtgMaterial->Cols() - 1);
  if (zuletzt > 0) dtgMaterial->SetRow(zuletzt);
  dtgMaterial->SetCol(Ma::kSpalteMaterial);
}

// The material column marks the row, the units column empties its cell, and the date column opens
// the calendar for that cell. Header-row clicks only reach the first case.
void frmBewegungsdaten::dtgMaterial_DblClick() {
  ui::Grid* g = dtgMaterial;
  const int r = g->Row();
  const int c = g->Col();
  if (c == Ma::kSpalteMaterial) {
    MaterialgitterMarkieren(r, g->Cols() - 1);
    g->SetCol(Ma::kSpalteMaterial);
    return;
  }
  if (r < 1) return;
  if (c == Ma::kSpalteEinheiten) {
    g->SetTextMatrix(r, c, QString());
    return;
  }
  const KulturSatz* kultur = GewaehlteKultur();
  if (c != Ma::kSpalteDatum || kultur == nullptr) return;
  tolvar::State& s = state();
  if (const PhasenSatz* letzte = Phase(s.culture.AnzahlPhasen)) {
    culture::ui::KalenderBereich(movMaterial, kultur->Arbeitsbeginn, letzte->Ende);
  }
  // Writing 1 here changes the shared selection, not only the calendar's starting day.
  if (s.selection.PhasenIndex == 0) s.selection.PhasenIndex = 1;
  const PhasenSatz* p = Phase(s.selection.PhasenIndex);
  // KalenderZeigen moves the start date into the range set just above.
  culture::ui::KalenderZeigen(movMaterial, p != nullptr ? p->Anfang : kultur->Arbeitsbeginn);
  m_kalenderZeile = r;
  m_kalenderSpalte = c;
}

// The date goes into the date cell whose double click opened the calendar.
void frmBewegungsdaten::movMaterial_DatumGewaehlt(base::Date datum) {
  ui::Grid* g = dtgMaterial;
  // The row and column remembered at the double click must still be valid; otherwise the calendar
  // only closes.
  if (m_kalenderZeile >= 1 && m_kalenderZeile < g->Rows() && m_kalenderSpalte == Ma::kSpalteDatum) {
    g->SetTextMatrix(m_kalenderZeile, Ma::kSpalteDatum, Q(base::DateText(datum)));
    g->SetRow(m_kalenderZeile);
    // Moves on to the quantity, which is usually typed after the date.
    g->SetCol(Ma::kSpalteEinheiten);
  }
  movMaterial->hide();
  g->setFocus();
}

// Typing into the selected cell: dates of at most 10 characters, quantities of digits and
// the decimal comma.
void frmBewegungsdaten::dtgMaterial_KeyPress(int KeyAscii) {
  ui::Grid* g = dtgMaterial;
  const int r = g->Row();
  const int c = g->Col();
  if (r < 1) return;
  // Key 13 moves right up to the column after the date. Past that it goes to the first column of
  // the next row, staying put on the last row.
  if (KeyAscii == 13) {
    if (c <= Ma::kSpalteDatum) {
      g->SetCol(c + 1);
    } else {
      if (r < g->Rows() - 1) g->SetRow(r + 1);
      g->SetCol(Ma::kSpalteMaterial);
    }
    g->setFocus();
    return;
  }
  QString text = g->TextMatrix(r, c);
  const bool ziffer = KeyAscii >= '0' && KeyAscii <= '9';
  if (c == Ma::kSpalteDatum) {
    // Key 8 drops the last character. Dates take digits and '.' up to 10 characters, and other
    // keys are ignored.
    if (KeyAscii == 8) text.chop(1);
    if ((ziffer || KeyAscii == '.') && text.size() < 10) text += QChar(KeyAscii);
    g->SetTextMatrix(r, c, text);
  } else if (c == Ma::kSpalteEinheiten) {
    if (KeyAscii == 8) text.chop(1);
    // Quantities have no length limit. Typing in other columns changes nothing.
    if (ziffer || KeyAscii == ',') text += QChar(KeyAscii);
    g->SetTextMatrix(r, c, text);
  }
  g->setFocus();
}

// The row to delete is the first one marked in the reference column. None found, or only the
// header, does nothing.
void frmBewegungsdaten::cmbLoeschenMaterial_Click() {
  if (!KulturGewaehlt()) return;
  ui::Grid* g = dtgMaterial;
  int r = -1;
  for (int i = 0; i < g->Rows(); ++i) {
    if (g->CellBackColor(i, Ma::kSpalteBezug) == kMarkierung) {
      r = i;
      break;
    }
  }
  if (r < 1) return;
  // With a single data row the grid is cleared instead of the row removed, and the number list is
  // reset to two entries.
  if (g->Rows() == 2) {
    g->Clear();
    m_materialNummern.assign(2, std::string());
  } else {
    g->RemoveItem(r);
    if (r < static_cast<int>(m_materialNummern.size())) m_materialNummern.erase(m_materialNummern.begin() + r);
  }
  tolvar::State& s = state();
  // The count never drops below 0. The delete is then saved and the table reloaded at once.
  s.culture.AnzahlKulturMaterialien = std::max(0, s.culture.AnzahlKulturMaterialien - 1);
  cmbSpeichernMaterial_Click();
}

// A refused save keeps the grid as typed, for correcting.
void frmBewegungsdaten::cmbSpeichernMaterial_Click() {
  if (!KulturGewaehlt()) return;
  // Only a successful save reloads, so the grid then shows the stored rows in their stored order.
  if (!Ma::KulturMaterialSpeichern(MaterialZeilen())) return;
  Ma::KulturMaterialLaden();
  KulturMaterialTabelleAnzeigen();
}

}  // namespace tolvar
