// The transfer to the tablet, run in this process against the simulated tablet that the
// test prefix has registered under the platform's class identifiers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <cctype>

#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "devicelink/PortableDevices.h"
#include "devicelink/TabletTransfer.h"
#include "tests/devicelink/SimulatedTablet.h"
#include "tests/support/DebugCapture.h"

namespace k3307 {
namespace {

using test::DebugCapture;
using test::SimulatedTablet;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

// The expected texts are compared as whole captured lines, so their line breaks and punctuation
// count. The device count appears once for each search round, and a run that finds nothing by
// friendly name therefore shows it twice.
constexpr char OneDevice[] = "\n1 Windows Portable Device(s) found on the system\n\n";
constexpr char NoDevice[] = "\n0 Windows Portable Device(s) found on the system\n\n";
constexpr char NotByFriendlyName[] = "Can't find device [ChooseDevice], compare object name";
constexpr char NoneSelected[] = "No device was selected, so exit immediately.";
// The length matters: 8 bytes for the first line and 11 for the second, each with its line break,
// make the 19 that the expected read and write messages name.
constexpr char Contents[] = "[WiFi]\r\nSSID=Home\r\n";  // 19 bytes

// Both sentences arrive as one captured entry with a line break in the middle, so they are built
// as one string. The id is the one the tablet gave the new object, "o1" on an empty device.
std::string Transferred(const std::wstring& source, const std::string& id) {
  return "The file '" + ToAnsi(source) + "' was transferred to the device.\nThe newly created object's ID is '" +
         id + "'\n";
}

// Googletest builds a new fixture for each test, so every test starts with its own tablet, without
// devices or failures. FTablet is constructed before SetUp and destroyed after TearDown, which
// means the environment variable already names its settings when the test body adds devices and
// runs the transfer.
class Transfer : public testing::Test {
 protected:
  // The transfer and the direct COM calls run on the test's own thread, so that thread has to
  // enter COM first. TearDown gives the balancing call.
  void SetUp() override { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  void TearDown() override { CoUninitialize(); }

  // The base PC's file, "ConnectInfo.ini" unless named otherwise.
  std::wstring Source(const std::string& bytes = Contents, const std::wstring& name = L"ConnectInfo.ini") {
    // The source lies in "pc", beside the tablet1, tablet2 folders and not inside them, so it
    // can't turn up as an object of a device. A second call in the same test finds the folder
    // present, which is harmless.
    CreateDirectoryW(FTablet.Scratch(L"pc").c_str(), nullptr);
    std::wstring path = FTablet.Scratch(L"pc\\" + name);
    test::WriteFileBytes(path, bytes);
    return path;
  }

  // The capture starts before the transfer and is read after it, so the result holds the messages
  // of this one run in the order they were written. The name is the one looked for on the device
  // and is passed separately from the source path; a test that uses another file has to give both.
  std::vector<std::string> Run(const std::wstring& source, const std::wstring& name = L"ConnectInfo.ini") {
    DebugCapture debug;
    devicelink::TransferToTablet(source, name);
    return debug.Lines();
  }

  SimulatedTablet FTablet;
};

// A simulated object that outlives its last Release would hide a client's own leak behind
// the simulator's: the re-send benchmark once grew by 27 KB a send for that alone.
TEST_F(Transfer, EveryObjectTheTabletHandsOutEndsWithItsLastRelease) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  // Asks for IUnknown only, so one helper serves all four classes. On failure the pointer stays
  // null, and the caller's ASSERT ends the test before it is used.
  auto created = [](const CLSID& id) {
    IUnknown* object = nullptr;
    EXPECT_HRESULT_SUCCEEDED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)));
    return object;
  };
  for (const CLSID* id : {&wpd::CLSID_PortableDeviceManager, &wpd::CLSID_PortableDeviceValues,
                          &wpd::CLSID_PortableDeviceKeyCollection, &wpd::CLSID_PortableDevicePropVariantCollection}) {
    IUnknown* object = created(*id);
    ASSERT_NE(object, nullptr);
    // Release returns the remaining count. Zero right after creation shows that the single
    // reference handed to the caller was the only one.
    EXPECT_EQ(object->Release(), 0u);
  }
  IPortableDevice* device = nullptr;
  IPortableDeviceValues* client = nullptr;
  ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(wpd::CLSID_PortableDeviceFTM, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_PPV_ARGS(&device)));
  ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(wpd::CLSID_PortableDeviceValues, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_PPV_ARGS(&client)));
  // The identifier ends in the device's number, here the first one added. The client values are
  // passed empty, as this test is about object lifetimes and not about what the client says of
  // itself.
  ASSERT_HRESULT_SUCCEEDED(device->Open(L"\\\\?\\k3307sim#tablet1", client));
  IPortableDeviceContent* content = nullptr;
  ASSERT_HRESULT_SUCCEEDED(device->Content(&content));
  IPortableDeviceProperties* properties = nullptr;
  IEnumPortableDeviceObjectIDs* children = nullptr;
  EXPECT_HRESULT_SUCCEEDED(content->Properties(&properties));
  // "s10001" is the storage object, the parent that files put directly into the device's folder
  // get. The old file put there above gives the enumeration a child to list.
  EXPECT_HRESULT_SUCCEEDED(content->EnumObjects(0, L"s10001", nullptr, &children));
  // The two calls above only record a failure and let the test go on, so the pointers are checked
  // here before Release is called through them.
  ASSERT_NE(properties, nullptr);
  ASSERT_NE(children, nullptr);
  // The interfaces obtained from the content go first, then the content, and the device last. A
  // reference that one of them holds on its maker is thus gone before the maker's own count is
  // expected to reach zero.
  EXPECT_EQ(properties->Release(), 0u);
  EXPECT_EQ(children->Release(), 0u);
  EXPECT_EQ(content->Release(), 0u);
  EXPECT_EQ(client->Release(), 0u);
  device->Close();
  EXPECT_EQ(device->Release(), 0u);
}

TEST_F(Transfer, WithoutAnyDeviceSaysSoAndEnds) {
  // The search has two rounds, first by friendly name and then by the root object's name, and each
  // round counts the devices anew. With none present both counts are 0, and the run ends without
  // an error line.
  EXPECT_THAT(Run(Source()), ElementsAre(NoDevice, NotByFriendlyName, NoDevice, NoneSelected));
}

// The first device's name lacks the code, so the search moves on to the second. A match by
// friendly name skips the second round: the device count appears once and no object name is
// listed.
TEST_F(Transfer, ChoosesAFriendlyNameWithTheModelCodeInCapitals) {
  FTablet.AddDevice({L"Android phone", L"phone"});
  FTablet.AddDevice({L"MY K3307 TABLET", L"tab"});
  std::wstring source = Source();
  EXPECT_THAT(Run(source),
              ElementsAre("\n2 Windows Portable Device(s) found on the system\n\n", "Friendly Name: Android phone\n",
                          "Friendly Name: MY K3307 TABLET\n", "Find Device : MY K3307 TABLET\n",
                          "Read 19 bytes from the source stream...Wrote 19 bytes to the destination stream...\n",
                          Transferred(source, "o1")));
  // The new object must be on device 2 alone. Its parent is the storage itself, its original file
  // name keeps the extension and its display name drops it.
  auto objects = FTablet.Objects(2);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].ParentId, L"s10001");
  EXPECT_EQ(objects[0].OriginalFileName, L"ConnectInfo.ini");
  EXPECT_EQ(objects[0].Name, L"ConnectInfo");
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), Contents);
  EXPECT_TRUE(FTablet.Objects(1).empty());
  // The journal shows how the client introduced itself. A device that isn't read-only accepts the
  // first request, which asks for reading and writing.
  EXPECT_THAT(FTablet.JournalLines(),
              Contains(HasSubstr(L"client='TAVI PC' version=1.0.0 qos=0x20000 access=0xc0000000 -> 0x00000000")));
}

// "Android" fails the friendly name round, so the devices are counted again and the root object's
// name "K3307-Tab" decides. From there the transfer goes on just as after a match in the first
// round.
TEST_F(Transfer, ChoosesADeviceByItsRootObjectsName) {
  FTablet.AddDevice({L"Android", L"K3307-Tab"});
  std::wstring source = Source();
  EXPECT_THAT(Run(source), ElementsAre(OneDevice, "Friendly Name: Android\n", NotByFriendlyName, OneDevice,
                                       "Object Name: K3307-Tab\n", "Find Device : K3307-Tab\n",
                                       "Read 19 bytes from the source stream...Wrote 19 bytes to the destination stream...\n",
                                       Transferred(source, "o1")));
}

// Both rounds run to their end without a match. The list is checked in full, so an attempt to send
// anything would show up as an extra line, and the device must stay empty.
TEST_F(Transfer, NeitherNameHoldingTheModelCodeSelectsNothing) {
  FTablet.AddDevice({L"Android", L"Phone"});
  EXPECT_THAT(Run(Source()), ElementsAre(OneDevice, "Friendly Name: Android\n", NotByFriendlyName, OneDevice,
                                         "Object Name: Phone\n", NoneSelected));
  EXPECT_TRUE(FTablet.Objects().empty());
}

TEST_F(Transfer, ReplacesThePreviousCopy) {
  // PutFile lets the tablet look after each file, so ids follow the order of the calls: the old
  // copy is o1, Other.txt is o2 and the new copy becomes o3.
  FTablet.AddDevice({L"K3307", L"K3307"});
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  FTablet.PutFile(L"Other.txt", "keep");
  std::wstring source = Source();
  // The match ignores order and further lines, so the messages about renaming may stand between
  // these two. What matters here is which object went and which one came.
  EXPECT_THAT(Run(source), IsSupersetOf({std::string("The object 'o1' was deleted from the device.\n"),
                                         Transferred(source, "o3")}));
  auto objects = FTablet.Objects();
  // Two objects are left: the unrelated file, untouched, and the new copy. The new copy comes
  // second because its id is the later one.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].OriginalFileName, L"Other.txt");
  EXPECT_EQ(objects[1].OriginalFileName, L"ConnectInfo.ini");
  EXPECT_EQ(test::ReadFileBytes(objects[1].DataFile), Contents);
}

// The storage's children come in batches of ten: a copy in the third batch is still found.
TEST_F(Transfer, FindsThePreviousCopyBeyondTheFirstBatchesOfChildren) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  // Twenty photos take o1 to o20 and fill two batches of ten. The old copy is then o21, the first
  // child of the third batch, and the new one gets o22. A search that stopped after one or two
  // batches would report no deletion.
  for (int i = 1; i <= 20; ++i) FTablet.PutFile(L"Photo" + std::to_wstring(i) + L".jpg", "picture");
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  std::wstring source = Source();
  EXPECT_THAT(Run(source), IsSupersetOf({std::string("The object 'o21' was deleted from the device.\n"),
                                         Transferred(source, "o22")}));
  auto objects = FTablet.Objects();
  // Twenty photos and one copy: the old copy is gone and the new one is last in the table.
  ASSERT_EQ(objects.size(), 21u);
  EXPECT_EQ(objects.back().OriginalFileName, L"ConnectInfo.ini");
  EXPECT_EQ(test::ReadFileBytes(objects.back().DataFile), Contents);
}

TEST_F(Transfer, SendsWhenThereIsNoPreviousCopy) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  // "Info.ini" is also the ending of "ConnectInfo.ini". Only a comparison of whole names leaves
  // this file alone, so no line may speak of a deletion, and both files are there at the end.
  FTablet.PutFile(L"Info.ini", "remote desktop");
  std::wstring source = Source();
  auto lines = Run(source);
  EXPECT_THAT(lines, Not(Contains(HasSubstr("deleted"))));
  EXPECT_THAT(lines, Contains(Transferred(source, "o2")));
  EXPECT_EQ(FTablet.Objects().size(), 2u);
}

// The search for the previous copy compares names exactly, so "connectinfo.ini" doesn't count as
// one. It stays as o1 with its content, and the new file is added as o2.
TEST_F(Transfer, KeepsACopyWhoseNameDiffersInCaseAndAddsASecond) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  FTablet.PutFile(L"connectinfo.ini", "lower case");
  std::wstring source = Source();
  auto lines = Run(source);
  EXPECT_THAT(lines, Not(Contains(HasSubstr("deleted"))));
  EXPECT_THAT(lines, Contains(Transferred(source, "o2")));
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].OriginalFileName, L"connectinfo.ini");
  // The data is read through the path in the tablet's table and not through one built from the
  // name, because Windows by default takes the two spellings for the same file.
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), "lower case");
  EXPECT_EQ(objects[1].OriginalFileName, L"ConnectInfo.ini");
  EXPECT_EQ(test::ReadFileBytes(objects[1].DataFile), Contents);
}

TEST_F(Transfer, OnlyDirectChildrenOfTheStorageCountAsThePreviousCopy) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  // PutFile makes only the device's own folder, so both levels have to exist before it can write
  // into Download.
  CreateDirectoryW(FTablet.Folder().c_str(), nullptr);
  CreateDirectoryW((FTablet.Folder() + L"\\Download").c_str(), nullptr);
  FTablet.PutFile(L"Download\\ConnectInfo.ini", "in a folder");
  auto lines = Run(Source());
  EXPECT_THAT(lines, Not(Contains(HasSubstr("deleted"))));
  // The three are the Download folder, the file inside it and the new copy. The file in the folder
  // has the same name but another parent, so it is neither deleted nor replaced.
  EXPECT_EQ(FTablet.Objects().size(), 3u);
}

// The source is looked at before the device: a missing one costs the tablet nothing.
TEST_F(Transfer, AMissingSourceIsReportedAndThePreviousCopyStays) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  // The folder "nowhere" is never created, so the path can't exist. The single expected line also
  // shows that the run ended before the devices were even counted.
  std::wstring source = FTablet.Scratch(L"nowhere\\ConnectInfo.ini");
  EXPECT_THAT(Run(source), ElementsAre("! The file (" + ToAnsi(source) +
                                       ") to transfer to the device does not exist; nothing on the device is changed\n"));
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), "old");
}

TEST_F(Transfer, AReadOnlyDeviceIsOpenedForReadingAndRefusesTheChange) {
  // The third value makes the device read-only. Opening then takes two attempts: reading and
  // writing is refused with 0x80070005, and reading alone succeeds. The transfer goes on with that
  // and is turned away only when it asks to create the new object.
  FTablet.AddDevice({L"K3307 Tablet", L"K3307", true});
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  EXPECT_THAT(Run(Source()),
              ElementsAre(OneDevice, "Friendly Name: K3307 Tablet\n", "Find Device : K3307 Tablet\n",
                          "Failed to Open the device for Read Write access, will open it for Read-only access instead\n",
                          "! Failed to get IStream (representing destination object data on the device) from "
                          "IPortableDeviceContent, hr = 0x80070005\n",
                          "! The device keeps its previous 'ConnectInfo.ini'\n"));
  // The old copy must survive, as nothing may be deleted before the new one has arrived. The
  // object and its content are both checked.
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), "old");
  EXPECT_THAT(FTablet.JournalLines(),
              IsSupersetOf({HasSubstr(L"client='TAVI PC' version=1.0.0 qos=0x20000 access=0xc0000000 -> 0x80070005"),
                            HasSubstr(L"client='TAVI PC' version=1.0.0 qos=0x20000 access=0x80000000 -> 0x00000000")}));
}

TEST_F(Transfer, AfterOneRefusalLaterDevicesAreOpenedReadOnlyToo) {
  FTablet.AddDevice({L"K3307 first", L"K3307", true});
  FTablet.AddDevice({L"K3307 second", L"K3307"});
  // The first open passes the rule and is refused because the device is read-only, the second gets
  // 0x8007001F, and later ones pass again. This pushes the search on to the second device after
  // write access has been refused once.
  FTablet.Fail(L"Device.Open", L"0x8007001F,1,1");  // the first device's read-only retry
  Run(Source());
  auto journal = FTablet.JournalLines();
  // No file is put here, so the journal holds the transfer's own opens and nothing else. Three
  // entries mean that the second device was opened for reading straight away, although it would
  // have allowed writing; with another attempt at write access there would be four.
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_THAT(journal[0], HasSubstr(L"tablet1 client='TAVI PC' version=1.0.0 qos=0x20000 access=0xc0000000 -> 0x80070005"));
  EXPECT_THAT(journal[1], HasSubstr(L"tablet1 client='TAVI PC' version=1.0.0 qos=0x20000 access=0x80000000 -> 0x8007001f"));
  EXPECT_THAT(journal[2], HasSubstr(L"tablet2 client='TAVI PC' version=1.0.0 qos=0x20000 access=0x80000000 -> 0x00000000"));
}

TEST_F(Transfer, MovesALargeFileInChunksOfTheDevicesBufferSize) {
  constexpr unsigned Chunk = 300000;
  FTablet.AddDevice({L"K3307", L"K3307", false, Chunk});
  // 50 MiB are 52428800 bytes. In chunks of 300000 that makes 174 full ones, 52200000 bytes, and a
  // last one of 228800.
  std::string bytes(50u * 1024 * 1024, '\0');
  // Neighbouring bytes differ, so a chunk that is lost, doubled or out of place shows in the final
  // comparison; a file of zeros would hide a swap.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
  std::wstring source = Source(bytes);
  auto lines = Run(source);

  const std::string full = "Read 300000 bytes from the source stream...Wrote 300000 bytes to the destination stream...\n";
  const std::size_t fullChunks = bytes.size() / Chunk;
  // Three lines come first (the count, the friendly name and the device found), then one for each
  // full chunk, then the short chunk and the closing message: 3 + 174 + 2 = 179. There are no
  // lines about deleting or renaming, because the device starts empty.
  ASSERT_EQ(lines.size(), 3 + fullChunks + 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), full), static_cast<long>(fullChunks));
  EXPECT_EQ(lines[lines.size() - 2], "Read 228800 bytes from the source stream...Wrote 228800 bytes to the "
                                     "destination stream...\n");
  EXPECT_EQ(lines.back(), Transferred(source, "o1"));
  // Comparing inside EXPECT_TRUE keeps a failure from printing both 50 MiB strings.
  EXPECT_TRUE(test::ReadFileBytes(FTablet.Objects()[0].DataFile) == bytes);
}

// The device's optimal buffer size is its word only between sane bounds: 0 would send an
// empty object, a huge one would hold the whole file.
TEST_F(Transfer, TheDevicesBufferSizeIsBounded) {
  // Values below the lower bound are raised to 4096, shown for 0 and for 512, and a value above
  // the upper bound is cut to 1 MiB, 1048576 bytes.
  struct Case {
    unsigned deviceBytes;
    unsigned chunkBytes;
  } cases[] = {{0, 4096}, {512, 4096}, {2000000000u, 1024 * 1024}};
  // 100 bytes more than 2 MiB give both chunk sizes at least one full chunk and a short rest: 512
  // chunks of 4096 or 2 of 1 MiB, then 100 bytes.
  std::string bytes(2u * 1024 * 1024 + 100, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceBytes);
    // Each case has its own tablet, whose constructor points the environment variable at its
    // settings in place of the fixture's. At the end of the case the variable is removed, and the
    // next tablet sets it again. Nothing after the loop may rely on FTablet's settings.
    SimulatedTablet tablet;
    tablet.AddDevice({L"K3307", L"K3307", false, c.deviceBytes});
    // Source would write into the fixture's tablet folder, so the file is made here under the
    // tablet of this case.
    CreateDirectoryW(tablet.Scratch(L"pc").c_str(), nullptr);
    std::wstring source = tablet.Scratch(L"pc\\ConnectInfo.ini");
    test::WriteFileBytes(source, bytes);
    auto lines = Run(source);
    EXPECT_THAT(lines, Contains("The device's optimal buffer size of " + std::to_string(c.deviceBytes) +
                                " bytes is out of bounds; chunks of " + std::to_string(c.chunkBytes) +
                                " bytes are used.\n"));
    std::string chunk = std::to_string(c.chunkBytes);
    EXPECT_THAT(lines, Contains("Read " + chunk + " bytes from the source stream...Wrote " + chunk +
                                " bytes to the destination stream...\n"));
    // Every tablet is new, so the id starts again at o1. A successful last line shows that an odd
    // buffer size is reported but doesn't stop the transfer.
    EXPECT_EQ(lines.back(), Transferred(source, "o1"));
    auto objects = tablet.Objects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_TRUE(test::ReadFileBytes(objects[0].DataFile) == bytes);
  }
}

TEST_F(Transfer, ReplacesTheRemoteDesktopInfo) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  FTablet.PutFile(L"Info.ini", "old server");
  FTablet.PutFile(L"ConnectInfo.ini", "wifi");
  // The other file name is given twice, once for the source and once for the search on the device.
  // Info.ini is o1 and ConnectInfo.ini is o2, so only o1 may go.
  std::wstring source = Source("new server", L"Info.ini");
  EXPECT_THAT(Run(source, L"Info.ini"), Contains("The object 'o1' was deleted from the device.\n"));
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 2u);
  // The new Info.ini is listed after ConnectInfo.ini, which keeps its place as the first object
  // because this transfer doesn't concern it.
  EXPECT_EQ(objects[1].OriginalFileName, L"Info.ini");
  EXPECT_EQ(test::ReadFileBytes(objects[1].DataFile), "new server");
}

TEST_F(Transfer, ASourceThatCannotBeOpenedIsReported) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  std::wstring source = Source();
  // A share mode of 0 keeps everyone else from opening the file while this handle lives. The
  // source therefore passes the check that it exists and fails only when it is opened, with
  // 0x80070020, the sharing violation.
  UniqueHandle held = OwnHandle(CreateFileW(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_NE(held, nullptr);
  auto lines = Run(source);
  // The handle has to stay open through the whole run and is closed afterwards, so that the file
  // is free again when the test's folder is cleaned up.
  held.reset();
  EXPECT_EQ(lines.back(), "! Failed to open file named (" + ToAnsi(source) +
                              ") to transfer to device, hr = 0x80070020\n");
  EXPECT_TRUE(FTablet.Objects().empty());
}

// Each platform failure writes its own line (texts exact, result in hexadecimal).
struct InjectedFailure {
  // Operation and rule go to SimulatedTablet::Fail unchanged. A bare result fails every call of
  // that operation. With ",1" the first call passes and the later ones fail, which is how a row
  // reaches the second use of a class that is created more than once.
  const wchar_t* Operation;
  const wchar_t* Rule;
  std::vector<std::string> Lines;  // in this order, among the others
};

// Googletest finds this overload by the type's namespace and uses it to show the parameter as, for
// instance, Stream.Commit=0x8007001F.
void PrintTo(const InjectedFailure& failure, std::ostream* out) {
  *out << ToAnsi(failure.Operation) << "=" << ToAnsi(failure.Rule);
}

// Test names may hold only letters, digits and underscores and must be unique. The index keeps
// apart rows with the same operation, such as the two for Content.Delete; the first row becomes
// Manager_Create_0.
std::string CaseName(const testing::TestParamInfo<InjectedFailure>& info) {
  std::string name = ToAnsi(info.param.Operation) + "_" + std::to_string(info.index);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Adds the table row to the ordinary fixture, so a failure case has the same tablet, source file
// and Run as the other tests.
class TransferFailure : public Transfer, public testing::WithParamInterface<InjectedFailure> {};

TEST_P(TransferFailure, WritesItsLine) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  // The old copy is there so that the steps for finding and deleting it are reached as well; the
  // rows that name object o1 depend on it.
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  // The failure is set after PutFile, since PutFile opens the device itself. Set earlier, a
  // failing Device.Open or Values.Create would strike that preparation too.
  FTablet.Fail(GetParam().Operation, GetParam().Rule);
  auto lines = Run(Source());
  // Keeps the output lines that equal one of the expected lines, in output order, and then
  // compares the whole list. Other messages are ignored, but a missing, repeated or misplaced
  // expected line fails the test. A line the row lists twice has to appear twice.
  std::vector<std::string> found;
  for (const auto& line : lines)
    if (std::find(GetParam().Lines.begin(), GetParam().Lines.end(), line) != GetParam().Lines.end())
      found.push_back(line);
  EXPECT_EQ(found, GetParam().Lines) << testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransferFailure,
    testing::Values(
        InjectedFailure{L"Manager.Create", L"0x80040154",
                        {"! Failed to CoCreateInstance CLSID_PortableDeviceManager, hr = 0x80040154\n",
                         NotByFriendlyName,
                         "! Failed to CoCreateInstance CLSID_PortableDeviceManager, hr = 0x80040154\n",
                         NoneSelected}},
        InjectedFailure{L"Manager.GetDeviceCount", L"0x8007001F",
                        {"! Failed to get number of devices on the system, hr = 0x8007001f\n", NotByFriendlyName,
                         "! Failed to get number of devices on the system, hr = 0x8007001f\n", NoneSelected}},
        InjectedFailure{L"Manager.GetDeviceList", L"0x80070057",
                        {"! Failed to get the device list from the system, hr = 0x80070057\n", NotByFriendlyName,
                         "! Failed to get the device list from the system, hr = 0x80070057\n", NoneSelected}},
        InjectedFailure{L"Manager.GetDeviceFriendlyName", L"0x80070057",
                        {"! Failed to get the friendly name of a device, hr = 0x80070057\n", "Friendly Name: \n",
                         NotByFriendlyName, "Object Name: K3307\n"}},
        InjectedFailure{L"Device.Create", L"0x80040154",
                        {"! Failed to CoCreateInstance CLSID_PortableDeviceFTM, hr = 0x80040154\n", NotByFriendlyName,
                         "! Failed to CoCreateInstance CLSID_PortableDeviceFTM, hr = 0x80040154\n", NoneSelected}},
        InjectedFailure{L"Device.Open", L"0x8007001F",
                        {"! Failed to Open the device, hr = 0x8007001f\n", NotByFriendlyName,
                         "! Failed to Open the device, hr = 0x8007001f\n", NoneSelected}},
        InjectedFailure{L"Values.Create", L"0x8007000E",
                        {"! Failed to CoCreateInstance CLSID_PortableDeviceValues, hr = 0x8007000e\n",
                         "! Failed to Open the device, hr = 0x80004003\n",
                         "! Failed to CoCreateInstance CLSID_PortableDeviceValues, hr = 0x8007000e\n",
                         "! Failed to Open the device, hr = 0x80004003\n"}},
        InjectedFailure{L"Values.Set.WPD_CLIENT_NAME", L"0x80070057",
                        {"! Failed to set WPD_CLIENT_NAME, hr = 0x80070057\n"}},
        InjectedFailure{L"Values.Set.WPD_CLIENT_MAJOR_VERSION", L"0x80070057",
                        {"! Failed to set WPD_CLIENT_MAJOR_VERSION, hr = 0x80070057\n"}},
        InjectedFailure{L"Values.Set.WPD_CLIENT_MINOR_VERSION", L"0x80070057",
                        {"! Failed to set WPD_CLIENT_MINOR_VERSION, hr = 0x80070057\n"}},
        InjectedFailure{L"Values.Set.WPD_CLIENT_REVISION", L"0x80070057",
                        {"! Failed to set WPD_CLIENT_REVISION, hr = 0x80070057\n"}},
        InjectedFailure{L"Values.Set.WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE", L"0x80070057",
                        {"! Failed to set WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE, hr = 0x80070057\n"}},
        InjectedFailure{L"Device.Content", L"0x8000FFFF",
                        {"! Failed to get IPortableDeviceContent from IPortableDevice, hr = 0x8000ffff\n",
                         "! Failed to get IPortableDeviceContent from IPortableDevice, hr = 0x8000ffff\n"}},
        InjectedFailure{L"Content.Properties", L"0x80004005",
                        {"! Failed to get IPortableDeviceProperties from IPortableDevice, hr = 0x80004005\n"}},
        InjectedFailure{L"KeyCollection.Add.WPD_OBJECT_PARENT_ID", L"0x8007000E",
                        {"! Failed to add WPD_OBJECT_PARENT_ID to IPortableDeviceKeyCollection, hr= 0x8007000e\n"}},
        InjectedFailure{
            L"KeyCollection.Add.WPD_OBJECT_ORIGINAL_FILE_NAME", L"0x8007000E",
            {"! Failed to add WPD_OBJECT_ORIGINAL_FILE_NAME to IPortableDeviceKeyCollection, hr= 0x8007000e\n"}},
        InjectedFailure{L"Properties.GetValues.s10001", L"0x80070490",
                        {"! Failed to get all properties for object 's10001', hr= 0x80070490\n"}},
        InjectedFailure{L"Properties.GetValues.o1", L"0x80070490",
                        {"! Failed to get all properties for object 'o1', hr= 0x80070490\n"}},
        InjectedFailure{L"Content.EnumObjects", L"0x80004005",
                        {"! Failed to get IEnumPortableDeviceObjectIDs from IPortableDeviceContent, hr = 0x80004005\n"}},
        InjectedFailure{L"Content.EnumObjects.s10001", L"0x80004005",
                        {"! Failed to get IEnumPortableDeviceObjectIDs from IPortableDeviceContent, hr = 0x80004005\n"}},
        InjectedFailure{L"PropVariantCollection.Create", L"0x80040154",
                        {"! Failed to delete an object from the device because we were returned a nullptr "
                         "IPortableDevicePropVariantCollection interface pointer, hr = 0x80040154\n"}},
        InjectedFailure{L"PropVariantCollection.Add", L"0x8007000E",
                        {"! Failed to delete an object from the device because we could no add the object "
                         "identifier string to the IPortableDevicePropVariantCollection, hr = 0x8007000e\n"}},
        InjectedFailure{L"Content.Delete", L"0x80004005",
                        {"! Failed to delete an object from the device, hr = 0x80004005\n"}},
        InjectedFailure{L"Content.Delete", L"0x1",
                        {"The object 'o1' failed to be deleted from the device.\n"}},
        InjectedFailure{L"Values.Create", L"0x8007000E,1",
                        {"! Failed to get required properties needed to transfer a file to the device, hr = 0x8007000e\n"}},
        InjectedFailure{L"Values.Create", L"null,1",
                        {"! Failed to create property information because we were returned a nullptr "
                         "IPortableDeviceValues interface pointer, hr = 0x8000ffff\n",
                         "! Failed to get required properties needed to transfer a file to the device, hr = 0x8000ffff\n"}},
        InjectedFailure{L"Values.Set.WPD_OBJECT_PARENT_ID", L"0x80070057",
                        {"! Failed to set WPD_OBJECT_PARENT_ID, hr = 0x80070057\n",
                         "! Failed to get required properties common to ALL content types, hr = 0x80070057\n",
                         "! Failed to get required properties needed to transfer a file to the device, hr = 0x80070057\n"}},
        InjectedFailure{L"Values.Set.WPD_OBJECT_SIZE", L"0x80070057",
                        {"! Failed to set WPD_OBJECT_SIZE, hr = 0x80070057\n",
                         "! Failed to get required properties common to ALL content types, hr = 0x80070057\n",
                         "! Failed to get required properties needed to transfer a file to the device, hr = 0x80070057\n"}},
        InjectedFailure{L"Values.Set.WPD_OBJECT_ORIGINAL_FILE_NAME", L"0x80070057",
                        {"! Failed to set WPD_OBJECT_ORIGINAL_FILE_NAME, hr = 0x80070057\n",
                         "! Failed to get required properties common to ALL content types, hr = 0x80070057\n",
                         "! Failed to get required properties needed to transfer a file to the device, hr = 0x80070057\n"}},
        InjectedFailure{L"Values.Set.WPD_OBJECT_NAME", L"0x80070057",
                        {"! Failed to set WPD_OBJECT_NAME, hr = 0x80070057\n",
                         "! Failed to get required properties common to ALL content types, hr = 0x80070057\n",
                         "! Failed to get required properties needed to transfer a file to the device, hr = 0x80070057\n"}},
        InjectedFailure{L"Content.CreateObject", L"0x80070070",
                        {"! Failed to get IStream (representing destination object data on the device) from "
                         "IPortableDeviceContent, hr = 0x80070070\n"}},
        InjectedFailure{L"Stream.QueryDataStream", L"0x80004002",
                        {"! Failed to QueryInterface for IPortableDeviceDataStream, hr = 0x80004002\n"}},
        InjectedFailure{L"Stream.Write", L"0x80070070",
                        {"! Failed to write 19 bytes of object data to the destination stream, hr = 0x80070070\n",
                         "! Failed to transfer object to device, hr = 0x80070070\n"}},
        InjectedFailure{L"Stream.Commit", L"0x8007001F", {"! Failed to commit object to device, hr = 0x8007001f\n"}},
        InjectedFailure{L"Stream.GetObjectID", L"0x80004005",
                        {"! Failed to get the newly transferred object's identifier from the device, hr = 0x80004005\n"}}),
    CaseName);

// After a failed copy the previous copy is still there and no half object is left behind.
TEST_F(Transfer, AFailedWriteLeavesThePreviousCopyAndNoHalfObject) {
  // With chunks of 4096, the 5000 bytes sent below go out as 4096 and then 904.
  FTablet.AddDevice({L"K3307", L"K3307", false, 4096});
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  // The rule lets the first write pass, so the failure comes when part of the new object is
  // already on the device. That is the case in which a half object could be left behind.
  FTablet.Fail(L"Stream.Write", L"0x80070070,1");  // the second chunk
  auto lines = Run(Source(std::string(5000, 'x')));
  EXPECT_THAT(lines, Contains("! Failed to write 904 bytes of object data to the destination stream, hr = 0x80070070\n"));
  auto objects = FTablet.Objects();
  // One object means that the unfinished copy is gone, and the checks below show that the one left
  // is the old file with its old content.
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].OriginalFileName, L"ConnectInfo.ini");
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), "old");
}

// The new copy travels under a name of its own and takes the real one only when complete,
// while the previous copy steps aside and is deleted last; leftovers of a send that was cut
// off are cleared.
TEST_F(Transfer, TheNewCopyTakesThePreviousCopysPlaceOnlyWhenComplete) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  // The ids follow these calls: the current copy is o1, the unfinished ".new" is o2 and the
  // set-aside ".old" is o3. The new copy arrives as o4. Both leftovers must go, because the tablet
  // refuses a name that is taken and the transfer needs both names itself.
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  FTablet.PutFile(L"ConnectInfo.ini.new", "half");
  FTablet.PutFile(L"ConnectInfo.ini.old", "older");
  std::wstring source = Source();
  // The matcher checks that all six messages are there but not their order. The object o1 appears
  // twice: it is first renamed to ".old" and then deleted under that name.
  EXPECT_THAT(Run(source), testing::IsSupersetOf({
                               std::string("The object 'o2' was deleted from the device.\n"),
                               Transferred(source, "o4"),
                               std::string("The object 'o3' was deleted from the device.\n"),
                               std::string("The object 'o1' was renamed to 'ConnectInfo.ini.old' on the device.\n"),
                               std::string("The object 'o4' was renamed to 'ConnectInfo.ini' on the device.\n"),
                               std::string("The object 'o1' was deleted from the device.\n")}));
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].OriginalFileName, L"ConnectInfo.ini");
  // The display name has to follow the rename as well; it must not keep a trace of the ".new" name
  // under which the object was sent.
  EXPECT_EQ(objects[0].Name, L"ConnectInfo");
  // Reads by folder and name and not through DataFile, which shows that the file on disk carries
  // the final name too.
  EXPECT_EQ(test::ReadFileBytes(FTablet.Folder() + L"\\ConnectInfo.ini"), Contents);
}

// What the simulated tablet allows, as a phone's service does: no second object of a
// taken name in one folder, and no rename onto a taken name.
TEST_F(Transfer, TheTabletRefusesASecondObjectOfATakenName) {
  FTablet.AddDevice({L"K3307", L"K3307"});
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  FTablet.PutFile(L"Other.ini", "other");
  // The source is still ConnectInfo.ini, and only the name searched for is Info.ini. No previous
  // copy is found, so the object is created at once under the source's own file name, which o1
  // already has. The tablet answers 0x800700b7, the code for something that already exists.
  EXPECT_THAT(Run(Source(), L"Info.ini"),  // nothing named "Info.ini" to replace: straight under its own name
              Contains("! Failed to get IStream (representing destination object data on the device) from "
                       "IPortableDeviceContent, hr = 0x800700b7\n"));
  // The refusal leaves the two files that were there before and adds no third object.
  EXPECT_EQ(FTablet.Objects().size(), 2u);
}

}  // namespace
}  // namespace k3307
