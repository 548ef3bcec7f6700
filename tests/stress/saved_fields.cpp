/*
 * Pairs each saved key with the registered name of its field by creating a temporary controller
 * and comparing member addresses, so no field name is spelled out here.
 */
#include "tests/stress/saved_fields.h"

#include <memory>
#include <span>

#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/title/saved_keys.h"

namespace tr::stress {
namespace {

template <class Owner>
void addOwner(const Registry& registry, const char* owner, std::span<const SavedKey<Owner>> keys,
              std::vector<SavedField>& out) {
  const TypeInfo* type = registry.find(owner);
  // An owner the registry does not know adds no entries.
  if (type == nullptr) return;
  const std::unique_ptr<Component> made = type->create();
  auto& instance = static_cast<Owner&>(*made);
  for (const SavedKey<Owner>& saved : keys) {
    // Both addresses come from the same instance, so equal means the same member; a key whose
    // member is not registered as an Int is left out.
    const void* member = &saved.field.of(instance);
    for (const FieldInfo& f : type->fields()) {
      if (f.kind == FieldKind::Int && f.address(*made) == member) {
        out.push_back(SavedField{std::string(saved.key), owner, f.name});
      }
    }
  }
}

}  // namespace

std::vector<SavedField> savedFields(const Registry& registry) {
  std::vector<SavedField> fields;
  addOwner<MoveManager>(registry, "MoveManager", moveManagerKeys(), fields);
  addOwner<ItemManager>(registry, "ItemManager", itemManagerKeys(), fields);
  return fields;
}

}  // namespace tr::stress
