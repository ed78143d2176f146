#pragma once
#include <wrl/client.h>

#include <string>

#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// Opens the base PC's file for reading, before anything on the device is touched; null,
// with its line, when the file is missing or cannot be opened.
Microsoft::WRL::ComPtr<IStream> OpenSource(const std::wstring& sourcePath);

// Whether nothing at all is at the path: a file that is there but cannot be read, or a
// path that cannot be looked at, is not missing.
bool IsMissingFile(const std::wstring& path);

// The file name and extension of a path; empty when the path cannot be split.
std::wstring FileNameOf(const std::wstring& path);

// Copies the opened source, from its start, into the storage of an open device as a new object with the
// given file name (its name without extension is the source's). The new object's
// identifier; empty when a step failed, after that step's line, and then the device keeps
// no part of the object.
std::wstring SendFile(IPortableDevice* device, const std::wstring& sourcePath, IStream* source,
                      const std::wstring& fileName);

}  // namespace k3307::devicelink
