// A library that the loader test builds but never places beside its program.
#include <windows.h>

__declspec(dllexport) int WINAPI AbsentLibraryAnswer(void) { return 42; }
