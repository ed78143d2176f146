// What a send costs the tablet, counted in the calls the simulated device answers (each a
// round trip over the cable on a real one), through the real TvInterface.dll loaded into
// this process beside the simulator: a tablet in use, with tens of thousands of objects in
// nested folders, costs what a fresh one does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "common/LibraryBinding.h"
#include "devicelink/TvInterface.h"
#include "sim/tablet/DeviceCalls.h"
#include "tests/devicelink/SimulatedTablet.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/TestPaths.h"

namespace k3307 {
namespace {

using test::SimulatedTablet;
constexpr unsigned long FullTablet = 50000;
constexpr char NewServer[] = "[Server]\r\nName=base\r\n";

// The staged library and simulator, held for the test's length so the count runs on.
class CrowdedTablet : public testing::Test {
 protected:
  void SetUp() override {
    FSimulator = LoadLibraryW((test::StageDirectory() + L"\\TabletSim.dll").c_str());
    FLibrary = LoadLibraryW((test::StageDirectory() + L"\\TvInterface.dll").c_str());
    FCalls = Resolve<tablet::DeviceCallsFunction>(FSimulator, tablet::DeviceCallsExport);
    FSend = Resolve<tvinterface::ReWriteRDInfoFunction>(FLibrary, "ReWriteRDInfo");
    ASSERT_NE(FCalls, nullptr);
    ASSERT_NE(FSend, nullptr);
  }
  void TearDown() override {
    if (FLibrary) FreeLibrary(FLibrary);
    if (FSimulator) FreeLibrary(FSimulator);
  }

  // The device calls of one send of the remote-desktop file to a tablet with this many
  // media objects, which holds a previous copy or not; the tablet must end with the file.
  LONG CallsOfASend(unsigned long mediaObjects, bool replacement) {
    SimulatedTablet tablet;
    SimulatedTablet::DeviceSetup device{L"K3307 Tablet", L"K3307"};
    device.MediaObjects = mediaObjects;
    tablet.AddDevice(device);
    if (replacement) tablet.PutFile(L"Info.ini", "old server");
    std::wstring source = tablet.Scratch(L"Info.ini");
    test::WriteFileBytes(source, NewServer);

    LONG before = FCalls();
    FSend(source.c_str());
    LONG calls = FCalls() - before;
    EXPECT_EQ(test::ReadFileBytes(tablet.Folder() + L"\\Info.ini"), NewServer);
    EXPECT_EQ(tablet.Objects().size(), 1u) << "the file alone, no leftover";
    return calls;
  }

  HMODULE FSimulator = nullptr;
  HMODULE FLibrary = nullptr;
  tablet::DeviceCallsFunction FCalls = nullptr;
  tvinterface::ReWriteRDInfoFunction FSend = nullptr;
};

TEST_F(CrowdedTablet, ASendCostsTheSameDeviceCallsAsOnAFreshTablet) {
  for (bool replacement : {false, true}) {
    SCOPED_TRACE(replacement ? "replacing the tablet's copy" : "the first send");
    LONG fresh = CallsOfASend(0, replacement);
    LONG full = CallsOfASend(FullTablet, replacement);
    EXPECT_GT(fresh, 0) << "the simulator counts";
    EXPECT_EQ(full, fresh);
    std::printf("%s: %ld device calls on a fresh tablet, %ld with %lu objects\n",
                replacement ? "replacement" : "first send", fresh, full, FullTablet);
  }
}

}  // namespace
}  // namespace k3307
