// The comparison window's gauges, quality marks, margin units and information buttons.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "comparison/ui/frmKulturvergleich.h"
#include "comparison/ui/frmSachkostenInfo.h"
#include "comparison/ui/frmTQM.h"
#include "comparison/ui/frmVergleichInfo.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/optiongroup.h"

namespace tolvar {

using ui::Q;
using Anzeige = frmKulturvergleich::Anzeige;

namespace {

using Wert = const std::string& (*)(const VergleichsspalteSatz&);
// Reads the string member chosen by the pointer-to-member template argument; as a plain function
// template instance it fits the Wert pointer type, so a kBalken row can name it.
template <std::string VergleichsspalteSatz::*slot>
const std::string& Feld(const VergleichsspalteSatz& s) {
  return s.*slot;
}
// Reads the entry of the column's Kosten array at KostenIndex(art); one instance per cost kind,
// again to fit Wert.
template <Kostenart art>
const std::string& KostenVon(const VergleichsspalteSatz& s) {
  return s.Kosten[KostenIndex(art)];
}

// One gauge: its enum value, the object-name prefix of its segments, its top in twips and how to
// read the compared value from a column. A null wert marks the margin gauges DKFL and EKFL, which
// BalkenZuruecksetzen and AbweichungenAnzeigen skip; they are drawn from the margin boxes instead.
struct Balkendaten {
  Anzeige anzeige;
  const char* name;
  int top;
  Wert wert;  // nullptr: the margin boxes
};
// Same order as the Anzeige enum, top to bottom, with tops rising from 2280 to 8640 twips.
const Balkendaten kBalken[] = {
    {.anzeige = Anzeige::Preis, .name = "shpPreis", .top = 2280, .wert = &Feld<&VergleichsspalteSatz::Preis>},
    {.anzeige = Anzeige::Heizkosten, .name = "shpHeizkosten", .top = 3120, .wert = &KostenVon<Kostenart::Heizung>},
    {.anzeige = Anzeige::Materialkosten,
     .name = "shpMaterialkosten",
     .top = 3600,
     .wert = &KostenVon<Kostenart::Material>},
    {.anzeige = Anzeige::Sachkosten,
     .name = "shpSachkosten",
     .top = 4080,
     .wert = &Feld<&VergleichsspalteSatz::Sachkosten>},
    {.anzeige = Anzeige::DKFL, .name = "shpDKFL", .top = 5040, .wert = nullptr},
    {.anzeige = Anzeige::Arbeitskosten, .name = "shpArbeitskosten", .top = 6000, .wert = &KostenVon<Kostenart::Arbeit>},
    {.anzeige = Anzeige::EKFL, .name = "shpEKFL", .top = 6960, .wert = nullptr},
    {.anzeige = Anzeige::Gemeinkosten,
     .name = "shpGemeinkosten",
     .top = 7920,
     .wert = &KostenVon<Kostenart::Gemeinkosten>},
    {.anzeige = Anzeige::Gewinn, .name = "shpGewinn", .top = 8640, .wert = &Feld<&VergleichsspalteSatz::Gewinn1000>},
};

// A segment's left offset in twips inside its gauge frame and its background colour.
struct Segment {
  int left;
  const char* farbe;
};
// Element 0 is empty so that the index equals the segment number 1..11; colours run blue, light
// blue, yellow (5 to 7), orange, red.
constexpr Segment kSegment[comparison::kSegmente + 1] = {
    {0, ""},
    {600, "rgb(0, 0, 255)"},
    {735, "rgb(0, 0, 255)"},
    {885, "rgb(128, 128, 255)"},
    {1035, "rgb(128, 128, 255)"},
    {1185, "rgb(255, 255, 0)"},
    {1320, "rgb(255, 255, 0)"},
    {1455, "rgb(255, 255, 0)"},
    {1605, "rgb(255, 192, 128)"},
    {1740, "rgb(255, 192, 128)"},
    {1875, "rgb(255, 0, 0)"},
    {2015, "rgb(255, 0, 0)"},
};

// When Qualitaetszeichen gives no mark for the grade, the label keeps whatever text it had.
void Zeichen(QLabel* label, const std::string& grad) {
  if (const auto text = comparison::Qualitaetszeichen(grad)) label->setText(Q(*text));
}

// A stored text that is no number is shown empty, never as a figure.
QString Formatiert(const std::string& slot) { return Q(comparison::Formatiert(slot, "0.00").value_or("")); }

}  // namespace

// Each gauge frame takes its segment prefix with the first three letters swapped, e.g. "shpPreis"
// becomes "fraPreis"; all frames sit at left 6360, 2535 wide and 495 high.
void frmKulturvergleich::BalkenAufbauen() {
  for (const Balkendaten& b : kBalken) {
    QFrame* rahmen =
        ui::MakeFrame(this, QString::fromLatin1(b.name).replace(0, 3, QStringLiteral("fra")), 6360, b.top, 2535, 495);
    Segmente& segmente = shp[b.anzeige];
    segmente[0] = nullptr;
    for (int k = 1; k <= comparison::kSegmente; ++k) {
      auto* s = new QWidget(rahmen);
      s->setObjectName(ui::ControlName(QString::fromLatin1(b.name), k));
      // Only the DKFL gauge moves its second segment, to 720 instead of 735.
      const int left = (b.anzeige == Anzeige::DKFL && k == 2) ? 720 : kSegment[k].left;
      // The width is a fixed 7 pixels, not converted from twips like the other three values.
      s->setGeometry(sys::TwipsToPixels(left), sys::TwipsToPixels(120), 7, sys::TwipsToPixels(375));
      // A plain QWidget paints its style-sheet background only with this attribute set.
      s->setAttribute(Qt::WA_StyledBackground);
      s->setStyleSheet(QStringLiteral("background-color: %1;").arg(QString::fromLatin1(kSegment[k].farbe)));
      segmente[static_cast<std::size_t>(k)] = s;
    }
  }
  lblProzent[0] = ui::MakeLabel(this, QStringLiteral("lblProzent(0)"), QStringLiteral("Abweichung in Prozent"), 6840,
                                1320, 1455, 495);
  QFont fett = lblProzent[0]->font();
  fett.setBold(true);
  fett.setPointSizeF(9.75);
  lblProzent[0]->setFont(fett);
  lblProzent[0]->setWordWrap(true);
  // The indices do not follow the screen order: 1 is "-10%" at 6600, 3 is "0%" at 7560 and 2 is
  // "+10%" at 8280.
  lblProzent[1] = ui::MakeLabel(this, QStringLiteral("lblProzent(1)"), QStringLiteral("-10%"), 6600, 2040, 600, 240);
  lblProzent[3] = ui::MakeLabel(this, QStringLiteral("lblProzent(3)"), QStringLiteral("0%"), 7560, 2040, 600, 240);
  lblProzent[2] = ui::MakeLabel(this, QStringLiteral("lblProzent(2)"), QStringLiteral("+10%"), 8280, 2040, 600, 240);
}

// Reads back each segment's own hidden flag, so the result does not depend on whether the window
// is shown; a gauge not yet in shp gives all false.
comparison::Balken frmKulturvergleich::Sichtbar(Anzeige anzeige) const {
  comparison::Balken b{};
  const auto it = shp.find(anzeige);
  if (it == shp.end()) return b;
  for (int k = 1; k <= comparison::kSegmente; ++k) {
    b[static_cast<std::size_t>(k)] = !it->second[static_cast<std::size_t>(k)]->isHidden();
  }
  return b;
}

// Needs BalkenAufbauen to have filled the gauge, since each of segments 1..11 is dereferenced.
void frmKulturvergleich::Zeigen(Anzeige anzeige, const comparison::Balken& balken) {
  Segmente& segmente = shp[anzeige];
  for (int k = 1; k <= comparison::kSegmente; ++k) {
    segmente[static_cast<std::size_t>(k)]->setVisible(balken[static_cast<std::size_t>(k)]);
  }
}

// Expects both columns 0 and 1 to be present in the list, as it indexes them directly.
void frmKulturvergleich::DatenQualitaetAnzeigen() {
  const auto& paar = state().comparison.VergleichsspalteListe;
  for (std::size_t i = 0; i < 2; ++i) {
    const auto grad = [&](Kostenart art) -> const std::string& { return paar[i].Grade[KostenIndex(art)]; };
    Zeichen(DQArbeit[i], grad(Kostenart::Arbeit));
    Zeichen(DQGemein[i], grad(Kostenart::Gemeinkosten));
    Zeichen(DQHeizung[i], grad(Kostenart::Heizung));
    Zeichen(DQMaterial[i], grad(Kostenart::Material));
  }
}

// Leaves only the middle segment kMitte visible on each value gauge; the margin gauges keep what
// they showed.
void frmKulturvergleich::BalkenZuruecksetzen() {
  comparison::Balken mitte{};
  mitte[comparison::kMitte] = true;
  for (const Balkendaten& b : kBalken) {
    if (b.wert != nullptr) Zeigen(b.anzeige, mitte);
  }
}

void frmKulturvergleich::AbweichungenAnzeigen() {
  const auto& paar = state().comparison.VergleichsspalteListe;
  for (const Balkendaten& b : kBalken) {
    if (b.wert == nullptr) continue;
    // Left column 0 against base column 1; the last argument is true only for the profit gauge.
    Zeigen(b.anzeige, comparison::WertBalken(b.wert(paar[0]), b.wert(paar[1]), b.anzeige == Anzeige::Gewinn));
  }
}

void frmKulturvergleich::MargenBalkenAnzeigen(Anzeige anzeige, const Paar<ui::TextBox>& boxen) {
  // The margins are compared as the boxes' shown texts, so they follow the unit chosen for them.
  Zeigen(anzeige, comparison::MargenBalken(ui::S(boxen[0]), ui::S(boxen[1])));
}

void frmKulturvergleich::DKFLBalkenAnzeigen() { MargenBalkenAnzeigen(Anzeige::DKFL, txtDKFL); }
void frmKulturvergleich::EKFLBalkenAnzeigen() { MargenBalkenAnzeigen(Anzeige::EKFL, txtEKFL); }

// A unit that cannot be formed switches the margin to per 1000 plants, whose handler then
// fills both boxes and draws the gauge.
void frmKulturvergleich::EinheitGewaehlt(comparison::Marge marge) {
  const bool dkfl = marge == comparison::Marge::DKFL;
  // The early return skips drawing here, so the gauge is drawn only once, by the per-1000-plants
  // handler.
  if (!MargeUmrechnen(marge)) {
    (dkfl ? opbDKFL : opbEKFL)->SetValue(0, true);
    return;
  }
  // Only the margin just recomputed is redrawn.
  dkfl ? DKFLBalkenAnzeigen() : EKFLBalkenAnzeigen();
}

// The clicked index is not used; MargeUmrechnen works from the unit that is selected.
void frmKulturvergleich::opbDKFL_Click(int /*index*/) { EinheitGewaehlt(comparison::Marge::DKFL); }
void frmKulturvergleich::opbEKFL_Click(int /*index*/) { EinheitGewaehlt(comparison::Marge::EKFL); }

void frmKulturvergleich::cmbKulturInfo_Click(int index) {
  const VergleichsspalteSatz* spalte = At(state().comparison.VergleichsspalteListe, index);
  // When At yields no column for the index, no pop-up opens.
  if (spalte == nullptr) return;
  const VergleichsspalteSatz& s = *spalte;
  frmVergleichInfo& info = frmVergleichInfo::instanz();
  info.setCaption(QStringLiteral("KulturInfo - ") + Q(s.Kultur));
  info.txtBemerkung->setPlainText(Q(s.Bemerkungen));
  // Both boxes follow the column shown, so they never contradict each other.
  info.chbImport->setChecked(s.Import != 0);
  info.chbBetrieb->setChecked(s.Import == 0);
  // Left column's pop-up at 500 twips, right column's at 9000, both 3000 down, so it appears
  // beside its column.
  info.MoveFrameTo(QPoint(sys::TwipsToPixels(index == 0 ? 500 : 9000), sys::TwipsToPixels(3000)));
  info.Show();
  info.cmbBeenden->setFocus();
}

void frmKulturvergleich::cmbSachkostenInfo_Click(int index) {
  const VergleichsspalteSatz* spalte = At(state().comparison.VergleichsspalteListe, index);
  if (spalte == nullptr) return;
  const VergleichsspalteSatz& s = *spalte;
  frmSachkostenInfo& info = frmSachkostenInfo::instanz();
  info.MoveFrameTo(QPoint(sys::TwipsToPixels(index == 0 ? 500 : 9000), sys::TwipsToPixels(3000)));
  // Each cost is shown with two decimals next to the quality mark of the same cost kind.
  const auto zeigen = [&](Kostenart art, QLineEdit* wert, QLabel* grad) {
    wert->setText(Formatiert(s.Kosten[KostenIndex(art)]));
    Zeichen(grad, s.Grade[KostenIndex(art)]);
  };
  zeigen(Kostenart::Maschinen, info.txtMaschinen, info.DQMaschinen);
  zeigen(Kostenart::Energie, info.txtStrom, info.DQStrom);
  // The PSM cost goes into the box captioned "Material[Std]".
  zeigen(Kostenart::PSM, info.txtArbeitMaterial, info.DQArbeitMaterial);
  zeigen(Kostenart::Vermarktung, info.txtVermarktung, info.DQVermarktung);
  info.Show();
  info.cmbBeenden->setFocus();
}

void frmKulturvergleich::cmbTQM_Click(int index) {
  if (index < 0 || index > 3) return;
  // Buttons 0 and 1 belong to the left column, 2 and 3 to the right one; e.g. index 3 reads column
  // 1 and opens at 9000 twips.
  const std::size_t spalte = index < 2 ? 0 : 1;
  const VergleichsspalteSatz& s = state().comparison.VergleichsspalteListe[spalte];
  frmTQM& info = frmTQM::instanz();
  info.MoveFrameTo(QPoint(sys::TwipsToPixels(spalte == 0 ? 500 : 9000), sys::TwipsToPixels(2000)));
  // The four texts are copied as stored, with no formatting.
  info.txtBeginn->setText(Q(s.Beginn));
  info.txtEnde->setText(Q(s.Ende));
  info.txtTQM->setText(Q(s.TQM));
  info.txtAkh->setText(Q(s.Akh));
  info.Show();
  info.cmbEnde->setFocus();
}

}  // namespace tolvar
