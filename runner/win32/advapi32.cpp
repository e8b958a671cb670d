// An in-memory registry of DWORD values under HKEY_CURRENT_USER, set by tests.
#include <windows.h>

#include <cwctype>
#include <map>
#include <string>
#include <utility>

#include "qt_bridge.h"

namespace {

// Key and value names compare without regard to case, as in the registry.
std::wstring lowered(const std::wstring& text) {
  std::wstring result = text;
  for (wchar_t& c : result) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return result;
}

std::map<std::pair<std::wstring, std::wstring>, DWORD>& currentUserValues() {
  static std::map<std::pair<std::wstring, std::wstring>, DWORD> values;
  return values;
}

}  // namespace

void Win32SetRegistryDword(const std::wstring& subKey, const std::wstring& valueName, std::optional<DWORD> value) {
  const auto key = std::make_pair(lowered(subKey), lowered(valueName));
  if (value) {
    currentUserValues()[key] = *value;
  } else {
    currentUserValues().erase(key);
  }
}

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type, PVOID data, LPDWORD dataSize) {
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  if (key != HKEY_CURRENT_USER) return ERROR_FILE_NOT_FOUND;
  const auto found = currentUserValues().find(
      std::make_pair(lowered(subKey != nullptr ? subKey : L""), lowered(value != nullptr ? value : L"")));
  if (found == currentUserValues().end()) return ERROR_FILE_NOT_FOUND;
  // Every stored value is a DWORD; a caller that asks for another type does not get it.
  if ((flags & RRF_RT_REG_DWORD) == 0) return ERROR_UNSUPPORTED_TYPE;
  if (type != nullptr) *type = REG_DWORD;
  if (data != nullptr) {
    if (*dataSize < sizeof(DWORD)) {
      *dataSize = sizeof(DWORD);
      return ERROR_MORE_DATA;
    }
    *static_cast<DWORD*>(data) = found->second;
  }
  if (dataSize != nullptr) *dataSize = sizeof(DWORD);
  return ERROR_SUCCESS;
}
