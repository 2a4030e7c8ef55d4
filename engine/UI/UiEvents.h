#pragma once
// Pointer events of the UI, and the small multicast the widgets raise.
//
// A component receives pointer events by implementing one or more of the handler interfaces
// below. The UI event system (UiSystem) hit-tests every new press against the canvases (the
// highest sortingOrder first, then the last drawn element of a canvas first) and only the
// topmost raycast target is hit; the press is then routed up from that object to the first
// component implementing each interface. A press that lands on any raycast target is captured
// from engine Input, so the battlefield below never sees it.
//
// Positions are render-output pixels (origin top-left, y going down), like Input's.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    // Movement since the previous event of this press.
    Vec2 delta;
    Vec2 pressPosition;
    // The object the press went down on (the hit raycast target), and the one that took the
    // down event; either may be null.
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
    // True once the press moved far enough to count as a drag.
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// The press ends, wherever the pointer is (sent to the object that took the down event).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// The press ended over the same element it went down on, and did not turn into a drag of
// someone else.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// While the pointer is down, it left or re-entered the element that took the down event.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// A multicast action: listeners run in the order they were added; an id identifies each
// registration so it can be removed again. Invoking works on a copy, so a listener may add or
// remove listeners (itself included) while it runs.
template <typename... Args>
class UiAction {
public:
    using ListenerId = uint64_t;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<ListenerId, std::function<void(Args...)>>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
