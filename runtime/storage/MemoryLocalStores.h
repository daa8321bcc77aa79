#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "runtime/storage/LocalStores.h"

namespace rt {

// Stores that live as long as this object: a test "restarts" by opening the same name again.
// failWrites() makes every later write fail as a full disk would; failReads() makes readAll()
// fail as a store held by another process does. keepCopy() copies the data set to the store name
// followed by "." and the label.
class MemoryLocalStores : public LocalStores {
 public:
  using Data = std::map<std::string, StoreValue, std::less<>>;

  std::shared_ptr<LocalStore> open(std::string_view name, std::string_view path = "/") override;

  void failWrites(bool fail) { _state->failWrites = fail; }
  void failReads(bool fail) { _state->failReads = fail; }
  // The data of one store, for assertions; empty when nothing was written there.
  Data data(std::string_view name, std::string_view path = "/") const;
  int writeCount() const { return _state->writes; }

  struct State {
    std::map<std::pair<std::string, std::string>, Data> stores;
    bool failWrites = false;
    bool failReads = false;
    int writes = 0;
  };

 private:
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace rt
