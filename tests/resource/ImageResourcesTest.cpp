// The shipped images as Windows reads them: the version resource that Explorer and
// deployment tools read, builder.exe's icon as the shell extracts it, and the manifests
// of the two programs as the loader's activation context holds them.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/UniqueHandle.h"
#include "tests/resource/ShippedImages.h"
#include "tests/support/TestPaths.h"
#include "vcl/GdiObjects.h"

using namespace k3307;

namespace {

constexpr wchar_t Product[] = L"K3307 Linkwright";
constexpr wchar_t ProgramIconName[] = L"MAINICON";

std::wstring StagedFile(const std::wstring& name) { return test::StageDirectory() + L"\\" + name; }

// The version resource of a file, read as Explorer's Details tab reads it: the strings
// of the language and code page that its translation table names first.
class VersionInfo {
 public:
  explicit VersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return;
    FBlock.assign(size, 0);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, FBlock.data())) FBlock.clear();
  }

  bool Present() const { return !FBlock.empty(); }

  const VS_FIXEDFILEINFO* Fixed() const {
    void* value = nullptr;
    UINT length = 0;
    if (!Present() || !VerQueryValueW(FBlock.data(), L"\\", &value, &length) ||
        length < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  // The string, or "(none)" when the resource has no such value.
  std::wstring String(const wchar_t* name) const {
    void* value = nullptr;
    UINT length = 0;
    if (!Present() || !VerQueryValueW(FBlock.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < 2 * sizeof(WORD))
      return L"(none)";
    const WORD* translation = static_cast<const WORD*>(value);
    wchar_t key[96];
    wsprintfW(key, L"\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
    if (!VerQueryValueW(FBlock.data(), key, &value, &length) || length == 0) return L"(none)";
    return static_cast<const wchar_t*>(value);
  }

 private:
  std::vector<BYTE> FBlock;
};

// "1.2.3" as the four 16-bit words of a fixed file version.
ULONGLONG VersionWords(const std::wstring& text) {
  unsigned major = 0, minor = 0, patch = 0;
  swscanf(text.c_str(), L"%u.%u.%u", &major, &minor, &patch);
  return (ULONGLONG{major} << 48) | (ULONGLONG{minor} << 32) | (ULONGLONG{patch} << 16);
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One image's resource; a missing one stops only its own checks.
void ExpectSaysWhatItIs(const test::ShippedImage& image) {
  ULONGLONG expectedWords = VersionWords(test::ProjectVersion);
  SCOPED_TRACE(testing::PrintToString(std::wstring(image.File)));
  VersionInfo info(StagedFile(image.File));
  ASSERT_TRUE(info.Present()) << "GetFileVersionInfoW finds no version resource";
  const VS_FIXEDFILEINFO* fixed = info.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ((ULONGLONG{fixed->dwFileVersionMS} << 32) | fixed->dwFileVersionLS, expectedWords);
  EXPECT_EQ((ULONGLONG{fixed->dwProductVersionMS} << 32) | fixed->dwProductVersionLS, expectedWords);
  EXPECT_EQ(fixed->dwFileType, EndsWith(image.File, L".exe") ? DWORD{VFT_APP} : DWORD{VFT_DLL});
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "a shipped build is no debug or private build";

  EXPECT_EQ(info.String(L"FileVersion"), test::ProjectVersion);
  EXPECT_EQ(info.String(L"ProductVersion"), test::ProjectVersion);
  EXPECT_EQ(info.String(L"ProductName"), Product);
  EXPECT_EQ(info.String(L"OriginalFilename"), image.File);
  std::wstring description = info.String(L"FileDescription");
  EXPECT_NE(description, L"(none)");
  EXPECT_EQ(description.find(L"stand-in") != std::wstring::npos, image.StandIn)
      << "the description " << testing::PrintToString(description)
      << (image.StandIn ? " does not say" : " says") << " that it is a stand-in";
}

TEST(VersionResource, EveryShippedImageSaysWhatItIsAndWhichBuild) {
  for (const auto& image : test::ShippedImages) ExpectSaysWhatItIs(image);
}

// The company, product and copyright that Explorer shows for each image are those that
// the installer states for itself and writes into the installed-programs list.
TEST(VersionResource, NamesThePublisherAsTheInstallerDoes) {
  if (test::InstallerFile[0] == L'\0') GTEST_SKIP() << "makensis was not found: no installer to compare with";
  VersionInfo installer(test::StageDirectory() + L"\\..\\installer\\" + test::InstallerFile);
  ASSERT_TRUE(installer.Present()) << "the installer has no version resource";
  std::wstring publisher = installer.String(L"CompanyName");
  ASSERT_NE(publisher, L"(none)");
  EXPECT_EQ(installer.String(L"ProductName"), Product);
  for (const auto& image : test::ShippedImages) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(image.File)));
    VersionInfo info(StagedFile(image.File));
    EXPECT_EQ(info.String(L"CompanyName"), publisher);
    EXPECT_EQ(info.String(L"LegalCopyright"), installer.String(L"LegalCopyright"));
  }
}

struct IconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// The icon's colour and alpha as 32-bit top-down pixels.
std::vector<DWORD> IconPixels(HICON icon, int size) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return {};
  vcl::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size;
  format.bmiHeader.biHeight = -size;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> pixels(static_cast<size_t>(size) * size);
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, colour.Get(), 0, size, pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != size) return {};
  return pixels;
}

TEST(ProgramIcon, TheShellExtractsItFromBuilder) {
  std::wstring builder = StagedFile(L"builder.exe");
  EXPECT_GE(ExtractIconExW(builder.c_str(), -1, nullptr, nullptr, 0), 1u) << "builder.exe holds no icon";
  HICON large = nullptr, small = nullptr;
  EXPECT_GT(ExtractIconExW(builder.c_str(), 0, &large, &small, 1), 0u);
  UniqueIcon largeIcon(large), smallIcon(small);
  EXPECT_NE(large, nullptr);
  EXPECT_NE(small, nullptr);
}

// Each size the shell asks for is drawn, not scaled from another, and the sizes that
// the tray icon also has are its "on" picture, pixel for pixel.
TEST(ProgramIcon, IsTheTrayOnPictureInEverySize) {
  UniqueLibrary builder(LoadLibraryExW(StagedFile(L"builder.exe").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(builder);
  HRSRC group = FindResourceW(builder.get(), ProgramIconName, RT_GROUP_ICON);
  ASSERT_NE(group, nullptr) << "no icon named MAINICON";
  // The icon directory: reserved, type, count, then 14-byte entries starting with width.
  const BYTE* directory = static_cast<const BYTE*>(LockResource(LoadResource(builder.get(), group)));
  ASSERT_NE(directory, nullptr);
  std::set<int> sizes;
  WORD count = *reinterpret_cast<const WORD*>(directory + 4);
  for (WORD i = 0; i < count; ++i) sizes.insert(directory[6 + 14 * i] == 0 ? 256 : directory[6 + 14 * i]);
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));

  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    UniqueIcon own(static_cast<HICON>(LoadImageW(builder.get(), ProgramIconName, IMAGE_ICON, size, size, 0)));
    std::wstring trayFile = StagedFile(L"resource\\android_on.ico");
    UniqueIcon tray(static_cast<HICON>(LoadImageW(nullptr, trayFile.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
    ASSERT_TRUE(own && tray);
    std::vector<DWORD> ownPixels = IconPixels(own.get(), size);
    ASSERT_FALSE(ownPixels.empty());
    EXPECT_TRUE(ownPixels == IconPixels(tray.get(), size)) << "the program's icon is not the tray's on picture";
  }
  // The largest entry is stored as PNG; the platform decodes it at its full size.
  UniqueIcon largest(static_cast<HICON>(LoadImageW(builder.get(), ProgramIconName, IMAGE_ICON, 256, 256, 0)));
  ASSERT_TRUE(largest);
  std::vector<DWORD> pixels = IconPixels(largest.get(), 256);
  ASSERT_FALSE(pixels.empty());
  // The tablet's body fills the middle column; the corners are clear.
  EXPECT_EQ(pixels[0] >> 24, 0u);
  EXPECT_EQ(pixels[128 * 256 + 40] >> 24, 0xFFu);
}

// The compatibility record as the platform fills it today: each element also holds the
// manifest's maxversiontested. mingw-w64 10 declares the older, shorter element, whose
// array would be read at the wrong offsets.
struct CompatibilityElement {
  GUID Id;
  ACTCTX_COMPATIBILITY_ELEMENT_TYPE Type;
  ULONGLONG MaxVersionTested;
};
struct CompatibilityInformation {
  DWORD ElementCount;
  CompatibilityElement Elements[1];
};

// A program's manifest as the loader reads it: an activation context made from the
// image's manifest resource.
class Manifest {
 public:
  explicit Manifest(const std::wstring& program) {
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    FContext = CreateActCtxW(&request);
  }
  ~Manifest() {
    if (Valid()) ReleaseActCtx(FContext);
  }
  Manifest(const Manifest&) = delete;
  Manifest& operator=(const Manifest&) = delete;

  bool Valid() const { return FContext != INVALID_HANDLE_VALUE; }

  // A windows setting, or "(none)".
  std::wstring Setting(const wchar_t* space, const wchar_t* name) const {
    // Not in mingw-w64's import library.
    using QuerySettings = BOOL(WINAPI*)(DWORD, HANDLE, PCWSTR, PCWSTR, PWSTR, SIZE_T, SIZE_T*);
    auto query = reinterpret_cast<QuerySettings>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
    if (!query) return L"(QueryActCtxSettingsW missing)";
    wchar_t value[256] = L"";
    SIZE_T written = 0;
    if (!query(0, FContext, space, name, value, 256, &written)) return L"(none)";
    return value;
  }

  bool RunLevel(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION& info) const {
    return QueryActCtxW(0, FContext, nullptr, RunlevelInformationInActivationContext, &info, sizeof info, nullptr);
  }

  std::set<std::wstring> SupportedSystems() const {
    std::vector<BYTE> buffer(4096);
    if (!QueryActCtxW(0, FContext, nullptr, CompatibilityInformationInActivationContext, buffer.data(),
                      buffer.size(), nullptr))
      return {L"(no compatibility information)"};
    auto* info = reinterpret_cast<const CompatibilityInformation*>(buffer.data());
    std::set<std::wstring> systems;
    for (DWORD i = 0; i < info->ElementCount; ++i) {
      if (info->Elements[i].Type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
      wchar_t text[40];
      StringFromGUID2(info->Elements[i].Id, text, 40);
      std::wstring id = text;
      std::transform(id.begin(), id.end(), id.begin(), towlower);
      systems.insert(id);
    }
    return systems;
  }

  // The names of the assemblies the program depends on, after its own.
  std::set<std::wstring> Dependencies() const {
    // The record is followed by its strings: ask for the size first.
    SIZE_T size = 0;
    QueryActCtxW(0, FContext, nullptr, ActivationContextDetailedInformation, nullptr, 0, &size);
    std::vector<BYTE> buffer(std::max<SIZE_T>(size, sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION)));
    if (!QueryActCtxW(0, FContext, nullptr, ActivationContextDetailedInformation, buffer.data(), buffer.size(),
                      nullptr))
      return {L"(no detail)"};
    auto* detail = reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(buffer.data());
    std::set<std::wstring> names;
    for (DWORD index = 2; index <= detail->ulAssemblyCount; ++index) {
      SIZE_T needed = 0;
      QueryActCtxW(0, FContext, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &needed);
      std::vector<BYTE> buffer(needed);
      if (!QueryActCtxW(0, FContext, &index, AssemblyDetailedInformationInActivationContext, buffer.data(),
                        buffer.size(), nullptr))
        continue;
      auto* assembly = reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
      std::wstring identity(assembly->lpAssemblyEncodedAssemblyIdentity,
                            assembly->ulEncodedAssemblyIdentityLength / sizeof(wchar_t));
      names.insert(identity.substr(0, identity.find(L',')));
    }
    return names;
  }

 private:
  HANDLE FContext = INVALID_HANDLE_VALUE;
};

constexpr wchar_t Settings2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr wchar_t Settings2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
constexpr wchar_t CommonControls[] = L"Microsoft.Windows.Common-Controls";

struct ProgramManifestCase {
  const wchar_t* Program;
  bool CommonControlsV6;  // it shows platform controls or message boxes
};

void PrintTo(const ProgramManifestCase& programCase, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(programCase.Program));
}

class ProgramManifest : public testing::TestWithParam<ProgramManifestCase> {};

TEST_P(ProgramManifest, DeclaresWhatTheProgramSupports) {
  Manifest manifest(StagedFile(GetParam().Program));
  ASSERT_TRUE(manifest.Valid()) << "no manifest resource that makes an activation context, error "
                                << GetLastError();
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel = {};
  ASSERT_TRUE(manifest.RunLevel(runLevel));
  EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(runLevel.UiAccess, 0u);

  EXPECT_EQ(manifest.SupportedSystems(), (std::set<std::wstring>{
                                             L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
                                             L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
                                             L"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
                                         }));
  // Per monitor: what Windows 10 and 11 read, and what Windows 8.1 reads (8 takes it as
  // system-aware).
  EXPECT_EQ(manifest.Setting(Settings2016, L"dpiAwareness"), L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(manifest.Setting(Settings2005, L"dpiAware"), L"true/pm");

  EXPECT_EQ(manifest.Dependencies().count(CommonControls), GetParam().CommonControlsV6 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramManifest,
                         testing::Values(ProgramManifestCase{L"builder.exe", true},
                                         ProgramManifestCase{L"ApHost.exe", false}),
                         [](const testing::TestParamInfo<ProgramManifestCase>& info) {
                           return info.param.CommonControlsV6 ? "Builder" : "ApHost";
                         });

}  // namespace
