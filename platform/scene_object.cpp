/*
 * Maintains the tree of scene objects. A parent shares ownership of its children, while each child
 * points back with a bare parent_ that addChild and removeChild keep in step with the lists.
 * attach hands the host down a whole subtree, and both attaching and adding a component under a
 * host report treeChanged.
 */
#include "platform/scene_object.h"

#include <algorithm>

#include "platform/component_host.h"

namespace tr {

SceneObject::~SceneObject() {
  // Children first, so that no component outlives the objects above it.
  children_.clear();
  components_.clear();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

SceneObject& SceneObject::addChild(std::shared_ptr<SceneObject> child) {
  SceneObject& c = *child;
  // Leaving the old parent first keeps an object out of two child lists; the shared_ptr argument
  // keeps it alive meanwhile.
  if (c.parent_ != nullptr) c.parent_->removeChild(c);
  c.parent_ = this;
  children_.push_back(std::move(child));
  if (host_ != nullptr) c.attach(host_);
  return c;
}

std::shared_ptr<SceneObject> SceneObject::removeChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  // Taken out before the erase, which could otherwise drop the last owner and destroy the child.
  std::shared_ptr<SceneObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
  if (host_ != nullptr) host_->treeChanged();
  return *components_.back();
}

std::string SceneObject::path() const {
  std::string out = name_;
  // Built from the leaf upwards: "C", then "B/C", then "A/B/C".
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) out = o->name_ + "/" + out;
  return out;
}

void SceneObject::attach(ComponentHost* host) {
  host_ = host;
  if (host != nullptr) host->treeChanged();
  for (auto& child : children_) child->attach(host);
}

SceneObject* findInTree(SceneObject& root, std::string_view name) {
  SceneObject* hit = nullptr;
  walkTree(root, [&](SceneObject& o) {
    if (o.name() != name) return Walk::Into;
    hit = &o;
    return Walk::Stop;
  });
  return hit;
}

}  // namespace tr
