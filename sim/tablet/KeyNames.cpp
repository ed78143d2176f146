/*
 * Turns a property key into readable text by searching a short table and, failing that, spelling
 * out the key itself.
 */
#include "sim/tablet/KeyNames.h"

#include <iterator>

namespace k3307::tablet {
namespace {

struct NamedKey {
  // Points at the key constant instead of copying it, so the table does not depend on the constant
  // being initialised first.
  const PROPERTYKEY* Key;
  const wchar_t* Name;
};

// A key added here changes its text from the GUID form to the name, which also affects failure
// settings that match on it.
const NamedKey Known[] = {
    {&wpd::WPD_OBJECT_PARENT_ID, L"WPD_OBJECT_PARENT_ID"},
    {&wpd::WPD_OBJECT_NAME, L"WPD_OBJECT_NAME"},
    {&wpd::WPD_OBJECT_SIZE, L"WPD_OBJECT_SIZE"},
    {&wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, L"WPD_OBJECT_ORIGINAL_FILE_NAME"},
    {&wpd::WPD_CLIENT_NAME, L"WPD_CLIENT_NAME"},
    {&wpd::WPD_CLIENT_MAJOR_VERSION, L"WPD_CLIENT_MAJOR_VERSION"},
    {&wpd::WPD_CLIENT_MINOR_VERSION, L"WPD_CLIENT_MINOR_VERSION"},
    {&wpd::WPD_CLIENT_REVISION, L"WPD_CLIENT_REVISION"},
    {&wpd::WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE, L"WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE"},
    {&wpd::WPD_CLIENT_DESIRED_ACCESS, L"WPD_CLIENT_DESIRED_ACCESS"},
};

}  // namespace

std::wstring KeyName(const PROPERTYKEY& key) {
  for (const auto& known : Known)
    if (wpd::SameKey(*known.Key, key)) return known.Name;
  // The braced GUID takes 38 characters and a terminator, so 64 leave ample room.
  wchar_t guid[64] = {};
  StringFromGUID2(key.fmtid, guid, static_cast<int>(std::size(guid)));
  return std::wstring(guid) + L" " + std::to_wstring(key.pid);
}

}  // namespace k3307::tablet
