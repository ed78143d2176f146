#include "controls/CImageEditBase.h"

#include "common/DebugOutput.h"
#include "effects/PngManager.h"

namespace k3307 {

namespace {

constexpr wchar_t NoParentForFrame[] = L"[K3307] Edit frame not made: the edit box has no parent";

bool IsFile(const std::wstring& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A 32-bit bitmap with the picture of the PNG file, or nullptr when there is no file.
std::unique_ptr<vcl::TBitmap> LoadFrame(const std::wstring& path) {
  if (!IsFile(path)) return nullptr;
  auto frame = std::make_unique<vcl::TBitmap>();
  frame->SetPixelFormat(vcl::pf32bit);
  LoadPngFile(path, *frame);
  return frame;
}

}  // namespace

vcl::TColor CenterColor(const vcl::TBitmap* bitmap) {
  if (!bitmap || bitmap->PixelFormat() != vcl::pf32bit || bitmap->Empty()) return 0;
  const BYTE* pixel = bitmap->ScanLine(bitmap->Height() / 2) + 4 * (bitmap->Width() / 2);
  return static_cast<vcl::TColor>(RGB(pixel[2], pixel[1], pixel[0]));
}

CImageEditBase::CImageEditBase(vcl::TComponent* owner)
    : vcl::TEdit(owner), FRealLeft(Left()), FRealTop(Top()) {
  SetRealVisible(false);
  if (auto* form = dynamic_cast<vcl::TWinControl*>(owner)) SetParent(form);
  SetAutoSize(false);
  SetBorderStyle(vcl::bsNone);
}

// The frame is owned by the edit itself (see SetupFrame), so it goes with the edit.
CImageEditBase::~CImageEditBase() = default;

void CImageEditBase::SetupFrame(int insetX, int insetY, const std::wstring& disabledImagePath,
                                const std::wstring& enabledImagePath) {
  if (!Parent()) {
    DebugOut(NoParentForFrame);
    return;
  }
  FInsetX = insetX;
  FInsetY = insetY;
  // The edit owns its frame: freed with it exactly once, whichever of edit and parent
  // goes first. A second call reuses the frame instead of leaving the old one on the page.
  if (!FFrameImage) {
    FFrameImage = new GsImage(this);
    FFrameImage->SetVisible(FRealVisible);
    FFrameImage->SetParent(Parent());
    FFrameImage->SetAlphaChannel(true);
    FFrameImage->SetAutoSize(true);
  }
  FEnabledFrame = LoadFrame(enabledImagePath);
  if (!FEnabledFrame) {
    FEnabledFrame = std::make_unique<vcl::TBitmap>();
    FEnabledFrame->SetPixelFormat(vcl::pf32bit);
  } else if (FEnableCenterClr == NoCenterColor) {
    FEnableCenterClr = CenterColor(FEnabledFrame.get());
  }
  FDisabledFrame = LoadFrame(disabledImagePath);
  if (FDisabledFrame) FDisabledCenterClr = CenterColor(FDisabledFrame.get());
  FFrameImage->Picture().Bitmap().Assign(*FEnabledFrame);
  // One pixel more than the inner area each way.
  SetWidth(FFrameImage->Width() - 2 * FInsetX + 1);
  SetHeight(FFrameImage->Height() - 2 * FInsetY + 1);
  SetColor(FEnableCenterClr);
  SetRealLeft(FFrameImage->Left());
  SetRealTop(FFrameImage->Top());
  SetRealEnabled(true);
}

void CImageEditBase::SetRealLeft(int value) {
  if (value == FRealLeft) return;
  FRealLeft = value;
  if (!FFrameImage) return;
  FFrameImage->SetLeft(value);
  SetLeft(FFrameImage->Left() + FInsetX);
}

void CImageEditBase::SetRealTop(int value) {
  if (value == FRealTop) return;
  FRealTop = value;
  if (!FFrameImage) return;
  FFrameImage->SetTop(value);
  SetTop(FFrameImage->Top() + FInsetY);
}

int CImageEditBase::RealWidth() const { return FFrameImage ? FFrameImage->Width() : Width(); }

int CImageEditBase::RealHeight() const { return FFrameImage ? FFrameImage->Height() : Height(); }

void CImageEditBase::SetRealVisible(bool value) {
  FRealVisible = value;
  SetVisible(value);
  if (FFrameImage) FFrameImage->SetVisible(value);
}

void CImageEditBase::SetRealEnabled(bool value) {
  FRealEnabled = value;
  if (FFrameImage) {
    if (value)
      ShowFrame(*FEnabledFrame, FEnableCenterClr);
    else if (FDisabledFrame)
      ShowFrame(*FDisabledFrame, FDisabledCenterClr);
  }
  SetEnabled(value);
}

void CImageEditBase::ShowFrame(const vcl::TBitmap& frame, vcl::TColor color) {
  SetColor(color);
  FFrameImage->Picture().Bitmap().Assign(frame);
}

}  // namespace k3307
