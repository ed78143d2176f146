#include "devicelink/TabletTransfer.h"

#include "common/DebugOutput.h"
#include "devicelink/DeviceChooser.h"
#include "devicelink/FileSender.h"
#include "devicelink/ObjectDeletion.h"
#include "devicelink/ObjectRename.h"
#include "devicelink/ObjectTreeSearch.h"

namespace k3307::devicelink {
namespace {

// The new copy travels under a name the tablet does not read and takes the real name only
// once it is complete on the device; the previous copy steps aside under another name until
// then, so it can be put back.
constexpr wchar_t IncomingSuffix[] = L".new";
constexpr wchar_t OutgoingSuffix[] = L".old";

constexpr wchar_t PreviousKept[] = L"! The device keeps its previous '%ws'\n";

// What the tablet's storage holds of one file: the copy in use and the leftovers of an
// earlier send that was cut off.
struct StoredCopies {
  std::wstring Previous;
  std::wstring StaleIncoming;
  std::wstring StaleOutgoing;
};

StoredCopies FindStoredCopies(IPortableDevice* device, const std::wstring& nameToReplace,
                              const std::wstring& incoming, const std::wstring& outgoing) {
  ObjectTreeSearch search(device);
  std::wstring storage = search.Find(wpd::WPD_DEVICE_OBJECT_ID, L"");
  auto found = search.FindEach(storage, {nameToReplace, incoming, outgoing});
  return {found[0], found[1], found[2]};
}

// Puts the complete new copy in the previous copy's place. A phone's media transfer service
// neither holds two files of one name in a folder nor renames onto a taken name, so the
// previous copy is renamed aside first, and renamed back when the new copy cannot take its
// name; it is deleted only once the new copy has it.
bool Swap(IPortableDevice* device, const std::wstring& previous, const std::wstring& sent,
          const std::wstring& nameToReplace, const std::wstring& fileName, const std::wstring& outgoing) {
  if (!RenameObject(device, previous, outgoing)) return false;
  if (!RenameObject(device, sent, fileName)) {
    RenameObject(device, previous, nameToReplace);
    return false;
  }
  DeleteObject(device, previous);
  return true;
}

void Replace(IPortableDevice* device, const std::wstring& sourcePath, IStream* source,
             const std::wstring& nameToReplace) {
  const std::wstring fileName = FileNameOf(sourcePath);
  const std::wstring incoming = fileName + IncomingSuffix;
  const std::wstring outgoing = nameToReplace + OutgoingSuffix;
  StoredCopies stored = FindStoredCopies(device, nameToReplace, incoming, outgoing);
  if (!stored.StaleIncoming.empty()) DeleteObject(device, stored.StaleIncoming);

  // Nothing to lose: the file goes straight under its own name.
  if (stored.Previous.empty()) {
    if (!SendFile(device, sourcePath, source, fileName).empty() && !stored.StaleOutgoing.empty())
      DeleteObject(device, stored.StaleOutgoing);
    return;
  }

  std::wstring sent = SendFile(device, sourcePath, source, incoming);
  bool replaced = !sent.empty() && (stored.StaleOutgoing.empty() || DeleteObject(device, stored.StaleOutgoing)) &&
                  Swap(device, stored.Previous, sent, nameToReplace, fileName, outgoing);
  if (replaced) return;
  if (!sent.empty()) DeleteObject(device, sent);
  DebugOut(Format(PreviousKept, nameToReplace.c_str()));
}

}  // namespace

void TransferToTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace) {
  auto source = OpenSource(sourcePath);
  if (!source) return;
  auto device = ChooseTablet();
  if (!device) return;
  Replace(device.Get(), sourcePath, source.Get(), nameToReplace);
  device->Close();
}

}  // namespace k3307::devicelink
