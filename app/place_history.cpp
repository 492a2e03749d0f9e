#include "app/place_history.h"

#include <algorithm>

void PlaceHistory::RecordJump(Place left, Place reached) {
    if (left == reached) {
        return;
    }
    count_ = behind_;
    if (behind_ > 0 && places_[behind_ - 1] == left) {
        return;
    }
    if (behind_ == Capacity) {
        std::copy(places_ + 1, places_ + Capacity, places_);
        --behind_;
    }
    places_[behind_++] = left;
    count_ = behind_;
}

bool PlaceHistory::Back(Place current, Place* target) {
    if (!CanGoBack()) {
        return false;
    }
    --behind_;
    *target = places_[behind_];
    places_[behind_] = current;
    return true;
}

bool PlaceHistory::Forward(Place current, Place* target) {
    if (!CanGoForward()) {
        return false;
    }
    *target = places_[behind_];
    places_[behind_] = current;
    ++behind_;
    return true;
}

void PlaceHistory::Clear() {
    behind_ = 0;
    count_ = 0;
}
