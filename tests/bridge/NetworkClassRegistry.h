#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace k3307::test {

// A network adapter and driver entries of the network class, written into the test's own
// Wine prefix for one case and removed afterwards. Wine lists a device of the class as
// present once its instance key names the class.
class NetworkClassRegistry {
 public:
  struct DriverEntry {
    std::wstring Description;
    std::wstring InstanceId;
  };

  NetworkClassRegistry();
  ~NetworkClassRegistry();
  NetworkClassRegistry(const NetworkClassRegistry&) = delete;
  NetworkClassRegistry& operator=(const NetworkClassRegistry&) = delete;

  // A present adapter whose first hardware identifier is `hardwareId`.
  void AddAdapter(const std::wstring& hardwareId, const std::wstring& description);
  // Driver entries "0000", "0001", ... in this order.
  void AddDrivers(const std::vector<DriverEntry>& entries);

 private:
  void RemoveAll();

  bool FClassExisted = false;
  std::size_t FDrivers = 0;
};

}  // namespace k3307::test
