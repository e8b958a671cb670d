// COM's per-thread initialisation: nothing to start, only the count the caller balances.
#include <objbase.h>

namespace {
thread_local int initialisations = 0;
}

HRESULT CoInitializeEx(LPVOID, DWORD) { return initialisations++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (initialisations > 0) --initialisations;
}
