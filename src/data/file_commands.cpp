/*
 * Keeps every file command declared through DateibefehlDeklarieren in one list, in order of
 * declaration, and hands that list to whoever walks the declared commands.
 */
#include "data/file_commands.h"

namespace tolvar::data {

namespace {

std::vector<const Dateibefehl*>& Deklarationen() {
  // A function-local static is built on first use, so declarations made at namespace scope of
  // other files find the list ready whatever order their files initialize in.
  static std::vector<const Dateibefehl*> deklariert;
  return deklariert;
}

}  // namespace

const Dateibefehl& DateibefehlDeklarieren(const Dateibefehlsangaben& angaben) {
  // Declarations live as long as the program.
  const Dateibefehl* deklariert = new Dateibefehl(angaben);
  Deklarationen().push_back(deklariert);
  return *deklariert;
}

const std::vector<const Dateibefehl*>& DeklarierteDateibefehle() { return Deklarationen(); }

}  // namespace tolvar::data
