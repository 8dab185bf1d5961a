#pragma once

#include "DbError.h"
#include "Mensajes.h"

#include <QObject>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// The windows' road for a database failure met in a handler, beside the
// boxes of Mensajes: it is told in the handler's own frame, as every window
// tells one ("Error <number>: <description>"), and the program goes on. Qt
// is built without exceptions: a DbError that left a slot would unwind
// through Qt's frames without running their destructors (a button left
// pressed, a mouse grab held, the event leaked). Application::notify still
// catches one as the last resort, and the test build fails the test that
// reaches it.
//
// A window class derives from Guarded<QWidget> (or the Qt class it is) in
// place of the Qt class: every connect(...) written in its members then guards
// the slot it is given. Event-handler overrides (eventFilter, keyPressEvent,
// showEvent, closeEvent, …) catch DbError themselves; QObject::connect and
// QTimer::singleShot take a slot wrapped in guarded(...). A widget-free
// object (a socket's listener, a timer's job) does not derive from it: what
// it meets it keeps or gives as a signal, and the window's slot is guarded.
namespace Guard {

// Calls the callable with the arguments it takes, so that Qt hands it as many
// of a signal's arguments as the callable itself would take. A DbError is
// shown and the call returns a default value.
template <class F> class Slot
{
public:
    explicit Slot(F f) : m_f(std::move(f)) {}

    template <class... A>
    std::invoke_result_t<F &, A...> operator()(A &&...a) requires std::invocable<F &, A...>
    {
        using R = std::invoke_result_t<F &, A...>;
        try {
            return std::invoke(m_f, std::forward<A>(a)...);
        } catch (const DbError &e) {
            Mensajes::mostrarError(e);
            if constexpr (!std::is_void_v<R>)
                return R{};
        }
    }

private:
    F m_f;
};

// A member function called on its receiver, with as many arguments as the
// member takes.
template <class Object, class Method> class Bound
{
public:
    Bound(Object *receiver, Method method) : m_receiver(receiver), m_method(method) {}

    template <class... A>
    decltype(auto) operator()(A &&...a) requires std::invocable<Method, Object *, A...>
    {
        return std::invoke(m_method, m_receiver, std::forward<A>(a)...);
    }

private:
    Object *m_receiver;
    Method m_method;
};

} // namespace Guard

template <class F> Guard::Slot<std::decay_t<F>> guarded(F &&f)
{
    return Guard::Slot<std::decay_t<F>>(std::forward<F>(f));
}

// QObject::connect with the slot guarded: a callable, or a member function
// and its receiver. The same forms and the same lifetime (the connection ends
// with the context or the receiver).
template <class Sender, class Signal, class F>
QMetaObject::Connection guardedConnect(Sender &&sender, Signal signal, F &&slot)
{
    return QObject::connect(std::forward<Sender>(sender), signal, guarded(std::forward<F>(slot)));
}

template <class Sender, class Signal, class Receiver, class F>
QMetaObject::Connection guardedConnect(Sender &&sender, Signal signal, const Receiver &receiver,
                                       F &&slot, Qt::ConnectionType type = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<std::decay_t<F>>) {
        using Object = typename QtPrivate::FunctionPointer<std::decay_t<F>>::Object;
        auto *r = const_cast<Object *>(static_cast<const Object *>(receiver));
        return QObject::connect(std::forward<Sender>(sender), signal, r,
                                guarded(Guard::Bound<Object, std::decay_t<F>>(r, slot)), type);
    } else {
        return QObject::connect(std::forward<Sender>(sender), signal, receiver,
                                guarded(std::forward<F>(slot)), type);
    }
}

// The base of a window or a shared control in place of its Qt class: its
// members' connect(...) is guardedConnect.
template <class Base> class Guarded : public Base
{
public:
    using Base::Base;

    template <class... A> static QMetaObject::Connection connect(A &&...a)
    {
        return guardedConnect(std::forward<A>(a)...);
    }
};
