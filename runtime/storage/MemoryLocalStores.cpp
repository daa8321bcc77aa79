/*
 * Keeps data sets in one map keyed by store name and normalized path. Each opened handle holds
 * only that key and a shared pointer to the map, so handles with the same key see each other's
 * writes at once, and the data outlives the service object while a handle remains. Changes to
 * values pass through writable() first, which applies the simulated failure and counts the write.
 */
#include "runtime/storage/MemoryLocalStores.h"

#include "runtime/base/Log.h"

namespace rt {

namespace {

std::string normalPath(std::string_view path) { return path.empty() ? "/" : std::string(path); }

class MemoryLocalStore : public LocalStore {
 public:
  MemoryLocalStore(std::shared_ptr<MemoryLocalStores::State> state,
                   std::pair<std::string, std::string> id)
      : _state(std::move(state)), _id(std::move(id)) {}

  std::optional<StoreValue> get(std::string_view key) const override {
    const auto store = _state->stores.find(_id);
    // Reads use find, not [], so that asking about an unwritten store does not create it.
    if (store == _state->stores.end()) return std::nullopt;
    const auto it = store->second.find(key);
    if (it == store->second.end()) return std::nullopt;
    return it->second;
  }

  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    const auto store = _state->stores.find(_id);
    if (store != _state->stores.end()) {
      for (const auto& [k, v] : store->second) out.push_back(k);
    }
    return out;
  }

  std::optional<Entries> readAll() const override {
    // Only this read obeys the simulated failure; get() and keys() still answer.
    if (_state->failReads) return std::nullopt;
    Entries out;
    const auto store = _state->stores.find(_id);
    if (store != _state->stores.end()) out.assign(store->second.begin(), store->second.end());
    return out;
  }

  std::optional<std::string> keepCopy(std::string_view label) override {
    if (_state->failWrites) return std::nullopt;
    std::string name = _id.first + "." + std::string(label);
    // A taken name gets a number: store "a" with label "old" gives "a.old", then "a.old-1", then
    // "a.old-2".
    for (int n = 1; _state->stores.count({name, _id.second}); ++n) {
      name = _id.first + "." + std::string(label) + "-" + std::to_string(n);
    }
    const auto store = _state->stores.find(_id);
    _state->stores[{name, _id.second}] =
        store == _state->stores.end() ? MemoryLocalStores::Data{} : store->second;
    return name;
  }

  bool write(const Entries& values) override {
    if (!writable()) return false;
    // The first write creates the data set; when a key occurs twice in values, the last one wins.
    auto& data = _state->stores[_id];
    for (const auto& [k, v] : values) data[k] = v;
    return true;
  }

  bool remove(std::string_view key) override {
    if (!writable()) return false;
    const auto store = _state->stores.find(_id);
    if (store != _state->stores.end()) {
      // Erasing through the iterator avoids building a string for the key. An absent key still
      // counts as a successful write.
      if (const auto it = store->second.find(key); it != store->second.end()) {
        store->second.erase(it);
      }
    }
    return true;
  }

  bool clear() override {
    if (!writable()) return false;
    _state->stores.erase(_id);
    return true;
  }

 private:
  // Call once per operation, before touching the data: a refused write changes nothing and is not
  // counted.
  bool writable() {
    if (_state->failWrites) {
      debugLog("LOCAL STORE: write failed for " + _id.first + " " + _id.second);
      return false;
    }
    ++_state->writes;
    return true;
  }

  std::shared_ptr<MemoryLocalStores::State> _state;
  std::pair<std::string, std::string> _id;
};

}  // namespace

std::shared_ptr<LocalStore> MemoryLocalStores::open(std::string_view name, std::string_view path) {
  return std::make_shared<MemoryLocalStore>(_state,
                                            std::make_pair(std::string(name), normalPath(path)));
}

MemoryLocalStores::Data MemoryLocalStores::data(std::string_view name,
                                                std::string_view path) const {
  const auto it = _state->stores.find({std::string(name), normalPath(path)});
  return it == _state->stores.end() ? Data{} : it->second;
}

}  // namespace rt
