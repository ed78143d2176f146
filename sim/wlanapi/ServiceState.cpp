/*
 * Keeps two registries for the simulated service: open clients and heap blocks handed out. One
 * mutex guards both, and each public function takes it exactly once, because it is not recursive.
 * A client's handle is the address of its own record, so looking a handle up never dereferences
 * what the caller passed.
 */
#include "sim/wlanapi/ServiceState.h"

#include <map>
#include <mutex>
#include <set>

namespace k3307::wlansim {
namespace {

struct Client {
  std::shared_ptr<const Scenario> scenario;
};

// Callers may use the service from several threads, as they may the real one.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<HANDLE, std::unique_ptr<Client>>& Clients() {
  static std::map<HANDLE, std::unique_ptr<Client>> clients;
  return clients;
}

std::set<void*>& Blocks() {
  static std::set<void*> blocks;
  return blocks;
}

}  // namespace

HANDLE OpenClient(std::shared_ptr<const Scenario> scenario) {
  auto client = std::make_unique<Client>(Client{std::move(scenario)});
  // Read the address before the move below empties the pointer; it stays unique for as long as the
  // record lives.
  HANDLE handle = client.get();
  std::lock_guard<std::mutex> hold(Lock());
  Clients().emplace(handle, std::move(client));
  return handle;
}

// The caller gets shared ownership, so the scenario outlives a CloseClient on another thread.
std::shared_ptr<const Scenario> ClientScenario(HANDLE handle) {
  std::lock_guard<std::mutex> hold(Lock());
  auto found = Clients().find(handle);
  return found == Clients().end() ? nullptr : found->second->scenario;
}

bool CloseClient(HANDLE handle) {
  std::lock_guard<std::mutex> hold(Lock());
  return Clients().erase(handle) == 1;
}

DWORD OpenClientCount() {
  std::lock_guard<std::mutex> hold(Lock());
  return static_cast<DWORD>(Clients().size());
}

void* AllocateBlock(std::size_t size) {
  void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
  if (!block) return nullptr;
  std::lock_guard<std::mutex> hold(Lock());
  Blocks().insert(block);
  return block;
}

bool FreeBlock(void* block) {
  {
    std::lock_guard<std::mutex> hold(Lock());
    // Forget the block before freeing it: once freed, the heap may give the same address to
    // another thread, whose AllocateBlock must be able to record it anew.
    if (Blocks().erase(block) == 0) return false;
  }
  HeapFree(GetProcessHeap(), 0, block);
  return true;
}

DWORD LiveBlockCount() {
  std::lock_guard<std::mutex> hold(Lock());
  return static_cast<DWORD>(Blocks().size());
}

}  // namespace k3307::wlansim
