#include "devicelink/TabletTransfer.h"

#include "devicelink/DeviceChooser.h"
#include "devicelink/FileSender.h"
#include "devicelink/ObjectDeletion.h"
#include "devicelink/ObjectTreeSearch.h"

namespace k3307::devicelink {

void TransferToTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace) {
  auto device = ChooseTablet();
  if (!device) return;

  std::wstring storage = ObjectTreeSearch(device.Get()).Find(wpd::WPD_DEVICE_OBJECT_ID, L"");
  std::wstring previous = ObjectTreeSearch(device.Get()).Find(storage, nameToReplace);
  if (!previous.empty()) DeleteObject(device.Get(), previous);
  SendFile(device.Get(), sourcePath);
  device->Close();
}

}  // namespace k3307::devicelink
