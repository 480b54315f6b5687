// MessageDelegate: one bus handler, a callable taking the MessageBody, with an identity so that
// MessageManager can remove "the last handler equal to this one".
//
// Identity follows how the handler was made:
//   MessageDelegate(this, &MainView::HandleMessage)   equal to every delegate binding the same
//                                                      member function to the same object (the
//                                                      game's way: each window or component
//                                                      registers and removes its HandleMessage);
//   MessageDelegate(&FreeFunction)                     equal to every delegate of that function;
//   MessageDelegate::FromCallable(lambda)              equal only to its own copies (a lambda has
//                                                      no comparable identity, so keep the
//                                                      delegate to remove it later).
// An object is identified by its complete-object address, so binding through a base-class
// pointer or the derived one makes the same handler. The delegate does not keep its object
// alive: the owner removes its handlers before it is destroyed (the window and component bases
// do so). Copies are cheap (one shared pointer).
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

struct MessageBody;

namespace message_detail {
// The class of a member pointer: MemberClass<void (Base::*)(const MessageBody&)> is Base.
template <class M, class C>
C* MemberClassOf(M C::*);
template <class Member>
using MemberClass = std::remove_pointer_t<decltype(MemberClassOf(std::declval<Member>()))>;
}  // namespace message_detail

class MessageDelegate {
 public:
  using Function = void (*)(const MessageBody&);

  template <class Owner, class Member>
  requires std::is_member_function_pointer_v<Member> && std::is_convertible_v < Owner*,
      message_detail::MemberClass<Member>
  * > &&std::is_invocable_v<Member, message_detail::MemberClass<Member>*, const MessageBody&> MessageDelegate(
          Owner* owner, Member operation)
      : target_(std::make_shared<const BoundMember<Member>>(owner, operation, CompleteObject(owner))) {
    assert(owner && "a message handler needs an object to call its member function on");
    assert(operation && "a message handler needs a member function");
  }

  MessageDelegate(Function function);

  template <class Callable>
  requires std::is_invocable_v<Callable&, const MessageBody&>
  static MessageDelegate FromCallable(Callable callable) {
    return MessageDelegate(std::make_shared<const Lambda>(std::move(callable)));
  }

  void operator()(const MessageBody& body) const { target_->Call(body); }

  // The complete object a bound member function runs on; null for the other kinds.
  const void* Owner() const { return target_->Identity(); }

  friend bool operator==(const MessageDelegate& a, const MessageDelegate& b) {
    return a.target_ == b.target_ || a.target_->SameAs(*b.target_);
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void Call(const MessageBody& body) const = 0;
    virtual bool SameAs(const Target& other) const = 0;
    virtual const void* Identity() const { return nullptr; }
  };

  // Keyed by the member pointer's own type, so one member bound through a base-class pointer
  // or a derived one is the same handler.
  template <class Member>
  struct BoundMember final : Target {
    BoundMember(message_detail::MemberClass<Member>* o, Member m, const void* id)
        : object(o), member(m), identity(id) {}
    void Call(const MessageBody& body) const override { std::invoke(member, object, body); }
    bool SameAs(const Target& other) const override {
      if (typeid(other) != typeid(*this)) return false;
      const auto& that = static_cast<const BoundMember&>(other);
      return that.member == member && that.identity == identity;
    }
    const void* Identity() const override { return identity; }
    message_detail::MemberClass<Member>* object;
    Member member;
    const void* identity;
  };

  struct Plain final : Target {
    explicit Plain(Function f) : function(f) {}
    void Call(const MessageBody& body) const override { function(body); }
    bool SameAs(const Target& other) const override {
      const auto* that = dynamic_cast<const Plain*>(&other);
      return that && that->function == function;
    }
    Function function;
  };

  struct Lambda final : Target {
    explicit Lambda(std::function<void(const MessageBody&)> f) : callable(std::move(f)) {}
    void Call(const MessageBody& body) const override { callable(body); }
    bool SameAs(const Target& other) const override { return &other == this; }
    std::function<void(const MessageBody&)> callable;
  };

  template <class Owner>
  static const void* CompleteObject(Owner* owner) {
    if constexpr (std::is_polymorphic_v<Owner>) {
      return dynamic_cast<const void*>(owner);
    } else {
      return static_cast<const void*>(owner);
    }
  }

  explicit MessageDelegate(std::shared_ptr<const Target> target) : target_(std::move(target)) {}

  std::shared_ptr<const Target> target_;
};
