#pragma once
// Windows follow the databases they show. A window of the comparison lists the rows of the
// result database it was opened on, and a click in it loads, saves or deletes by those rows;
// an editor of a material shows a row of the material database and saves it back. After a
// command made another file the enterprise's result, material or heating-model database (a
// path chosen in the settings, a new result database, a file restored from the shipped copy
// while its rows were read), such a window would show one database and act in another.
//
// Each window declares, when it loads, the databases it reads and how it follows each
// (ui::Form::DeclareDatabases, ui::Follow), and records the state of each (data::DatenbankZustand)
// when it has loaded and whenever it refreshes. Every change of a database in use is told to
// one handler (data::SetErneuertHandler); once the command has returned and no message box or
// modal window is open any more (ui::AfterCommand), the windows whose recorded state is older
// than the database's follow: they close, open afresh, or refresh their lists and keep what
// was typed. The editors that close with what was typed in them are named in one message, with
// the reason the command gives (another file in use, or the file restored from the shipped
// copy: a command whose data::Vorgang is Wiederherstellen). The commands that switch the enterprise pair
// reopen the main window, which closes every window.

namespace tolvar::app {

// Makes the windows follow the databases in use: installed by the main window's loading.
void ErneuerungenFolgen();

// The windows whose recorded state of a declared database is older than the database in use
// follow it now. Run by the handler once the command is done; not for other callers.
void FensterFolgen();

}  // namespace tolvar::app
