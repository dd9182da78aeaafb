#pragma once
// Turns raw input (from a backend, a script or a test) into dispatched
// events. Positions are design coordinates. Touches are tracked by id from
// began to ended/cancelled.
#include <string>
#include <utility>
#include <vector>

#include "engine/EventKeyboard.h"
#include "engine/Types.h"

namespace engine {

class Input {
public:
    using TouchPoint = std::pair<int, Vec2>;  // id, location

    static void touchesBegan(const std::vector<TouchPoint>& points);
    static void touchesMoved(const std::vector<TouchPoint>& points);
    static void touchesEnded(const std::vector<TouchPoint>& points);
    static void touchesCancelled(const std::vector<TouchPoint>& points);
    static void touchBegan(int id, const Vec2& p) { touchesBegan({{id, p}}); }
    static void touchMoved(int id, const Vec2& p) { touchesMoved({{id, p}}); }
    static void touchEnded(int id, const Vec2& p) { touchesEnded({{id, p}}); }
    // Cancels every touch still down (used when the window loses the pointer).
    static void cancelAllTouches();
    static size_t activeTouchCount();

    static void keyPressed(KeyCode key);
    static void keyReleased(KeyCode key);
    static void acceleration(double x, double y, double z);
    static void text(const std::string& utf8);

    // Forgets every touch still down without dispatching.
    static void reset();
};

}  // namespace engine
