#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QtGlobal>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "core/state/cubit.h"

// Whether the handlers of one event-driven holder may run side by side.
enum class EventHandling {
  // Each handler starts as its event arrives; handlers overlap while they wait.
  Concurrent,
  // Each handler starts only after the previous one finished, in arrival order.
  Queued,
};

// Event-driven state holder on the UI thread: add() hands an event to the handler registered
// for its type, and the handler publishes states through its Emitter.
//
// E is a std::variant of event structs (or a single event struct). Handlers are coroutines:
//   on<AuthLogin>([this](AuthLogin event, Emitter publish) -> QCoro::Task<> { ... });
// Name the emitter parameter anything but `emit`, which is a Qt macro that expands to nothing.
// A handler runs synchronously inside add() up to its first wait. After a wait the holder may
// be gone or closed: publishing through the Emitter is then a no-op, and a handler that needs
// the holder itself checks publish.isClosed() first. An exception escaping a handler is
// written to the console and the holder carries on.
template <class E, class S>
class Bloc : public Cubit<S> {
 public:
  // The handler's way to publish; safe to use after the holder was closed or destroyed.
  class Emitter {
   public:
    void operator()(S next) const {
      if (holder_) holder_->publish(std::move(next));
    }
    // True once the holder was closed or destroyed: nothing published arrives any more.
    bool isClosed() const { return !holder_ || holder_->isClosed(); }

   private:
    friend class Bloc;
    explicit Emitter(QPointer<Bloc> holder) : holder_(std::move(holder)) {}
    QPointer<Bloc> holder_;
  };

  template <class T>
  using Handler = std::function<QCoro::Task<>(T event, Emitter publish)>;

  explicit Bloc(S initial, EventHandling handling = EventHandling::Concurrent,
                PublishRule rule = PublishRule::WhenChanged)
      : Cubit<S>(std::move(initial), rule), handling_(handling), handlers_(eventTypeCount()) {}

  EventHandling eventHandling() const { return handling_; }

  // Dispatches the event; its handler starts at once, or after those queued before it.
  // Ignored once the holder is closed.
  void add(E event) {
    if (this->isClosed()) return;
    if (handling_ == EventHandling::Concurrent) {
      start(std::move(event));
      return;
    }
    pending_.push_back(std::move(event));
    pump();
  }

 protected:
  // Registers the handler of event type T; one handler per type.
  template <class T>
  void on(Handler<T> handler) {
    constexpr std::size_t index = eventIndex<T>();
    if (handlers_[index])
      throw std::logic_error("Bloc: a second handler for " + StateNotifier::typeName(typeid(T)).toStdString());
    handlers_[index] =
        std::make_shared<const Dispatch>([handler = std::move(handler)](E event, Emitter publish) -> QCoro::Task<> {
          if constexpr (std::is_same_v<T, E>)
            return handler(std::move(event), std::move(publish));
          else
            return handler(std::get<T>(std::move(event)), std::move(publish));
        });
  }

 private:
  using Dispatch = std::function<QCoro::Task<>(E, Emitter)>;

  template <class V>
  struct Alternatives {
    static constexpr bool isVariant = false;
    static constexpr std::size_t count = 1;
    template <class T>
    static constexpr std::size_t indexOf() {
      static_assert(std::is_same_v<T, V>, "not an event type of this holder");
      return 0;
    }
  };
  template <class... Ts>
  struct Alternatives<std::variant<Ts...>> {
    static constexpr bool isVariant = true;
    static constexpr std::size_t count = sizeof...(Ts);
    template <class T>
    static constexpr std::size_t indexOf() {
      static_assert((std::is_same_v<T, Ts> + ...) == 1, "not an event type of this holder");
      constexpr bool matches[] = {std::is_same_v<T, Ts>...};
      std::size_t i = 0;
      while (!matches[i]) ++i;
      return i;
    }
  };

  static constexpr std::size_t eventTypeCount() { return Alternatives<E>::count; }
  template <class T>
  static constexpr std::size_t eventIndex() {
    return Alternatives<E>::template indexOf<T>();
  }
  static std::size_t indexOf(const E& event) {
    if constexpr (!Alternatives<E>::isVariant)
      return 0;
    else
      return event.index();
  }

  // Starts the handler; the returned task is dropped, which leaves the coroutine running on
  // its own until it finishes.
  void start(E event) {
    auto handler = handlers_[indexOf(event)];
    if (!handler) {
      qWarning("Bloc: no handler for event %s; dropped", eventName(event).constData());
      finished();
      return;
    }
    run(QPointer<Bloc>(this), std::move(handler), std::move(event));
  }

  // Static, so that nothing reaches the holder except through the guarded pointer.
  static QCoro::Task<> run(QPointer<Bloc> self, std::shared_ptr<const Dispatch> handler, E event) {
    const QByteArray name = eventName(event);
    try {
      // The handler's task is made before the wait: g++ 12 destroys twice a temporary built inside
      // a co_await expression.
      QCoro::Task<> handled = (*handler)(std::move(event), Emitter(self));
      co_await std::move(handled);
    } catch (const std::exception& error) {
      qWarning("Bloc: handler of %s failed: %s", name.constData(), error.what());
    } catch (...) {
      qWarning("Bloc: handler of %s failed with an unknown exception", name.constData());
    }
    if (self) self->finished();
  }

  static QByteArray eventName(const E& event) {
    if constexpr (!Alternatives<E>::isVariant)
      return StateNotifier::typeName(typeid(E));
    else
      return std::visit([](const auto& alternative) { return StateNotifier::typeName(typeid(alternative)); }, event);
  }

  void finished() {
    if (handling_ != EventHandling::Queued) return;
    running_ = false;
    pump();
  }

  // Starts queued events one at a time. A handler that finishes synchronously calls back in
  // here; the flag keeps that from recursing, the loop picks the next event instead.
  void pump() {
    if (pumping_) return;
    pumping_ = true;
    QPointer<Bloc> self(this);
    while (self && !running_ && !pending_.empty() && !this->isClosed()) {
      E next = std::move(pending_.front());
      pending_.pop_front();
      running_ = true;
      start(std::move(next));
    }
    if (!self) return;
    if (this->isClosed()) pending_.clear();
    pumping_ = false;
  }

  EventHandling handling_;
  std::vector<std::shared_ptr<const Dispatch>> handlers_;
  std::deque<E> pending_;
  bool running_ = false;
  bool pumping_ = false;
};
