// Imports a library that is not beside it: Wine fails to load it before main runs.
#include <stdio.h>
#include <windows.h>

__declspec(dllimport) int WINAPI AbsentLibraryAnswer(void);

int main(void)
{
  printf("the absent library answered %d\n", AbsentLibraryAnswer());
  return 0;
}
