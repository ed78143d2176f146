#include "ui/SLinkUIHelper.h"

#include <cstdint>

#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "ui/PictureFile.h"

namespace k3307 {
namespace {

// The program folder keeps its trailing separator, so the resource folder has a doubled
// one before "resource", which the platform's file functions take as one. The result is
// not cut to a fixed buffer: a cut path would name another folder.
constexpr wchar_t ResourceFolderFormat[] = L"%s\\resource\\";
constexpr wchar_t ButtonFolder[] = L"\\button\\";
constexpr int FullScale = 100;

// Index order: state (normal, pressed, hovered, disabled), then part (left, middle, right).
constexpr const wchar_t* SliceFiles[ButtonSliceCount] = {
    L"tavi_omni_oobe_bt_n_l.png", L"tavi_omni_oobe_bt_n_m.png", L"tavi_omni_oobe_bt_n_r.png",
    L"tavi_omni_oobe_bt_p_l.png", L"tavi_omni_oobe_bt_p_m.png", L"tavi_omni_oobe_bt_p_r.png",
    L"tavi_omni_oobe_bt_f_l.png", L"tavi_omni_oobe_bt_f_m.png", L"tavi_omni_oobe_bt_f_r.png",
    L"tavi_omni_oobe_bt_d_l.png", L"tavi_omni_oobe_bt_d_m.png", L"tavi_omni_oobe_bt_d_r.png",
};

}  // namespace

SLinkUIHelper& SLinkUIHelper::GetInstance() {
  // A constructor that throws leaves the static uninitialised: the next call builds anew.
  static SLinkUIHelper* instance = new SLinkUIHelper(ProgramDirectory() + L"\\");
  return *instance;
}

SLinkUIHelper::SLinkUIHelper(const std::wstring& programFolder) {
  FResourcePath = Format(ResourceFolderFormat, programFolder.c_str());
  FScalePercent = FullScale;
  FIconBlend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  LoadButtonSlices();
}

void SLinkUIHelper::LoadButtonSlices() {
  for (const wchar_t* name : SliceFiles) {
    auto slice = std::make_unique<vcl::TBitmap>();
    slice->SetPixelFormat(vcl::pf32bit);
    LoadPicture(FResourcePath + ButtonFolder + name, *slice, PictureDecode::Now);
    FButtonSlices.push_back(std::move(slice));
  }
}

int SLinkUIHelper::Scale(int value) const {
  // Wide enough that no font height can overflow on the way.
  return static_cast<int>(static_cast<std::int64_t>(value) * FScalePercent / FullScale);
}

}  // namespace k3307
