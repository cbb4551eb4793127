// Response tables: a class's static list of the messages and notifications it handles.
//
// A class declares its table with DECLARE_RESPONSE_TABLE(Class) and defines it in its source file:
//
//     DEFINE_RESPONSE_TABLE1(Class, Base) = {
//         EV_WM_TIMER,
//         EV_BN_CLICKED(IDC_START, CmStart),
//         END_RESPONSE_TABLE,
//     };
//
// Lookup searches the class's entries in order, then the bases' tables (DEFINE_RESPONSE_TABLE2 names two
// bases, searched in the order given). Message entries match the message alone; WM_COMMAND entries
// match the notification code and the control id, WM_NOTIFY entries the NMHDR code and id. A control
// handles its own WM_COMMAND notifications with entries whose id is AtChild: the parent offers each
// notification to the control's table first.
#pragma once

#include <windows.h>

#include <functional>
#include <type_traits>
#include <utility>

namespace OWL {

// The id of the entries with which a control handles its own notifications.
inline constexpr UINT AtChild = UINT(-1);

template <class T> struct TResponseTableEntry;

// An event looked up in the tables; a successful lookup binds it to the entry and the object.
class TEventInfo {
public:
    explicit TEventInfo(UINT msg, UINT code = 0, UINT id = 0) : Msg(msg), Code(code), Id(id) {}

    const UINT Msg;
    const UINT Code;
    const UINT Id;

    template <class T> void Bind(T& object, const TResponseTableEntry<T>& entry) {
        object_ = &object;
        entry_ = &entry;
        invoke_ = [](void* o, const void* e, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return static_cast<const TResponseTableEntry<T>*>(e)->Handler(*static_cast<T*>(o), wParam,
                                                                          lParam);
        };
    }
    bool IsBound() const { return invoke_ != nullptr; }
    LRESULT Dispatch(WPARAM wParam, LPARAM lParam) const { return invoke_(object_, entry_, wParam, lParam); }

private:
    void* object_ = nullptr;
    const void* entry_ = nullptr;
    LRESULT (*invoke_)(void*, const void*, WPARAM, LPARAM) = nullptr;
};

template <class T> struct TResponseTableEntry {
    UINT Msg;
    UINT Code;
    UINT Id;
    LRESULT (*Handler)(T& object, WPARAM wParam, LPARAM lParam);

    bool Matches(const TEventInfo& info) const {
        if (Msg != info.Msg)
            return false;
        if (Msg == WM_COMMAND || Msg == WM_NOTIFY)
            return Code == info.Code && Id == info.Id;
        return true;
    }
};

template <class T>
bool SearchResponseTable(T& object, const TResponseTableEntry<T>* entries, TEventInfo& info) {
    for (const TResponseTableEntry<T>* entry = entries; entry->Handler; ++entry) {
        if (entry->Matches(info)) {
            info.Bind(object, *entry);
            return true;
        }
    }
    return false;
}

namespace detail {

template <class R> LRESULT ToResult(R&& value) {
    if constexpr (std::is_pointer_v<std::decay_t<R>>)
        return reinterpret_cast<LRESULT>(value);
    else
        return static_cast<LRESULT>(value);
}

// Calls a handler with the arguments it takes (all of them, or none), and turns its answer into a result:
// 0 for a handler that answers nothing.
template <class T, class M, class... A> LRESULT Call(T& object, M method, A&&... arguments) {
    if constexpr (std::is_invocable_v<M, T&, A...>) {
        if constexpr (std::is_void_v<std::invoke_result_t<M, T&, A...>>) {
            std::invoke(method, object, std::forward<A>(arguments)...);
            return 0;
        } else {
            return ToResult(std::invoke(method, object, std::forward<A>(arguments)...));
        }
    } else {
        if constexpr (std::is_void_v<std::invoke_result_t<M, T&>>) {
            std::invoke(method, object);
            return 0;
        } else {
            return ToResult(std::invoke(method, object));
        }
    }
}

} // namespace detail

} // namespace OWL

#define DECLARE_RESPONSE_TABLE(cls)                                                                          \
private:                                                                                                     \
    using TThisClass = cls;                                                                                  \
    static const ::OWL::TResponseTableEntry<cls> ResponseEntries[];                                          \
                                                                                                             \
public:                                                                                                      \
    bool Find(::OWL::TEventInfo& info) override

#define DEFINE_RESPONSE_TABLE1(cls, base)                                                                    \
    bool cls::Find(::OWL::TEventInfo& info) {                                                                \
        return ::OWL::SearchResponseTable(*this, ResponseEntries, info) || base::Find(info);                 \
    }                                                                                                        \
    const ::OWL::TResponseTableEntry<cls> cls::ResponseEntries[]

#define DEFINE_RESPONSE_TABLE2(cls, base1, base2)                                                            \
    bool cls::Find(::OWL::TEventInfo& info) {                                                                \
        return ::OWL::SearchResponseTable(*this, ResponseEntries, info) || base1::Find(info) ||              \
               base2::Find(info);                                                                            \
    }                                                                                                        \
    const ::OWL::TResponseTableEntry<cls> cls::ResponseEntries[]

// The last entry of every table.
#define END_RESPONSE_TABLE                                                                                   \
    { 0, 0, 0, nullptr }

// One entry; the body sees the object as self_ and the message parameters as wParam and lParam.
#define OWL_RESPONSE_ENTRY(msg, code, id, ...)                                                               \
    {                                                                                                        \
        UINT(msg), UINT(code), UINT(id), [](TThisClass& self_, WPARAM wParam, LPARAM lParam) -> LRESULT {    \
            (void)self_;                                                                                     \
            (void)wParam;                                                                                    \
            (void)lParam;                                                                                    \
            return __VA_ARGS__;                                                                              \
        }                                                                                                    \
    }

// Any message; the handler takes (WPARAM, LPARAM) or nothing.
#define EV_MESSAGE(msg, method)                                                                              \
    OWL_RESPONSE_ENTRY(msg, 0, 0, ::OWL::detail::Call(self_, &TThisClass::method, wParam, lParam))

// WM_COMMAND with code 0 from a menu or a button click of control id.
#define EV_COMMAND(id, method)                                                                               \
    OWL_RESPONSE_ENTRY(WM_COMMAND, 0, id, ::OWL::detail::Call(self_, &TThisClass::method))

// WM_COMMAND notification code from child control id.
#define EV_CHILD_NOTIFY(id, code, method)                                                                    \
    OWL_RESPONSE_ENTRY(WM_COMMAND, code, id, ::OWL::detail::Call(self_, &TThisClass::method))
#define EV_BN_CLICKED(id, method) EV_CHILD_NOTIFY(id, BN_CLICKED, method)

// A WM_COMMAND notification of the control's own window, handled by the control.
#define EV_NOTIFY_AT_CHILD(code, method)                                                                     \
    OWL_RESPONSE_ENTRY(WM_COMMAND, code, ::OWL::AtChild, ::OWL::detail::Call(self_, &TThisClass::method))

// WM_NOTIFY with NMHDR code and id; the handler takes (NMHDR&) or nothing.
#define EV_NOTIFY(code, id, method)                                                                          \
    OWL_RESPONSE_ENTRY(WM_NOTIFY, code, id,                                                                  \
                       ::OWL::detail::Call(self_, &TThisClass::method, *reinterpret_cast<NMHDR*>(lParam)))
