/*
 * Narrows the library search first, so everything RunBuilder loads obeys it.
 */
#include <windows.h>

#include "app/Startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  k3307::RestrictLibrarySearch();
  return k3307::RunBuilder(GetCommandLineW());
}
