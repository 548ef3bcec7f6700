#pragma once

#include <cstddef>
#include <cstdint>

namespace tr {

// One integer of a controller that a table can point at: a field of its own, or member
// `number` of its numbered family (the lock flags t1open .. t25open, the held items
// haveItem1 .. haveItem30), which the controller keeps in one array reached by C::family().
// A member pointer cannot point into an array; this can, and reads the same for both.
template <class C>
class IntField {
 public:
  constexpr IntField() = default;
  constexpr IntField(std::nullptr_t) {}
  constexpr IntField(int32_t C::*member) : member_(member) {}
  static constexpr IntField numbered(int number) {
    IntField f;
    f.number_ = number;
    return f;
  }

  int32_t& of(C& owner) const { return member_ ? owner.*member_ : C::family(owner)[number_]; }
  int32_t of(const C& owner) const { return member_ ? owner.*member_ : C::family(owner)[number_]; }
  explicit constexpr operator bool() const { return member_ != nullptr || number_ != 0; }
  friend constexpr bool operator==(const IntField&, const IntField&) = default;

 private:
  int32_t C::*member_ = nullptr;
  int number_ = 0;
};

// Reads as a member pointer does, so a table's field is reached the same way whichever it is.
template <class C>
int32_t& operator->*(C* owner, const IntField<C>& field) {
  return field.of(*owner);
}
template <class C>
int32_t operator->*(const C* owner, const IntField<C>& field) {
  return field.of(*owner);
}

}  // namespace tr
