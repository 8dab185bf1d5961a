#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// A step refusing what the clerk asked, by a rule of the clinic's business
// or because what it needs cannot serve (the printer's rate, the settings
// file): the text the clerk is told ("La factura por cobrar 12 ya no existe:
// ..."). It is not a failure of the database: that travels as a DbError,
// with the server's number. A step that may refuse gives back a Resultado; a step
// that cannot refuse gives back its value and raises DbError alone.
//
// The window that asked tells it, once, in its own box. A refusal whose road
// decides how it is told (the fiscal printer's silence is an exclamation
// under the program's title in every window) names its box and the box's
// title (none: the program's); DeLaVentana leaves both to the window.
struct Rechazo
{
    enum class Caja { DeLaVentana, Informacion, Exclamacion, Critica };
    QString texto;
    Caja caja = Caja::DeLaVentana;
    QString titulo = {};
};

// What a step gives back: its value, or the refusal the clerk is told.
template <typename T> class Resultado
{
public:
    Resultado(T valor) : m_valor(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Rechazo rechazo) : m_valor(std::in_place_index<1>, std::move(rechazo)) {}

    bool rechazado() const { return m_valor.index() == 1; }
    explicit operator bool() const { return !rechazado(); }
    const T &valor() const { return std::get<0>(m_valor); }
    T &valor() { return std::get<0>(m_valor); }
    const Rechazo &rechazo() const { return std::get<1>(m_valor); }

private:
    std::variant<T, Rechazo> m_valor;
};

// A step with nothing to give back: done, or refused.
template <> class Resultado<void>
{
public:
    Resultado() = default;
    Resultado(Rechazo rechazo) : m_rechazo(std::move(rechazo)) {}

    bool rechazado() const { return m_rechazo.has_value(); }
    explicit operator bool() const { return !rechazado(); }
    const Rechazo &rechazo() const { return *m_rechazo; }

private:
    std::optional<Rechazo> m_rechazo;
};
