#pragma once
#include <windows.h>

namespace k3307 {

// The name a network's default authentication algorithm is reported and stored under;
// "UNKNOW" for every value outside the table, vendor values between the first and the
// last included.
const wchar_t* AuthAlgorithmName(DWORD algorithm);

}  // namespace k3307
