#include "GamePlay/Controller/Updater.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<IElement*>& list, IElement* target) {
    return std::find(list.begin(), list.end(), target) != list.end();
}

}  // namespace

void Updater::Begin(IElement* target) {
    if (Holds(_data.Elements, target)) return;
    target->Begin();
    // An element may list itself while it starts (the headquarters does); it stays listed once.
    if (!Holds(_data.Elements, target)) _data.Elements.push_back(target);
}

void Updater::Add(IElement* target) {
    if (Holds(_data.Elements, target)) return;
    _data.Elements.push_back(target);
}

void Updater::End(IElement* target) {
    if (Holds(_data.ElementsRemove, target)) return;
    _data.ElementsRemove.push_back(target);
}

void Updater::End() {
    for (IElement* e : _data.Elements) End(e);
    _data.Elements.clear();
}

// The walks go by index and re-read the size: an element may call End() on this updater
// mid-walk, which empties the live list, and the walk must then simply stop.
void Updater::Progress(float deltaTime) {
    SafeRemoveElements();
    for (size_t i = 0; i < _data.Elements.size(); ++i) _data.Elements[i]->Progress(deltaTime);
}

void Updater::ProgressFixed() {
    SafeRemoveElements();
    for (size_t i = 0; i < _data.Elements.size(); ++i) _data.Elements[i]->ProgressFixed();
}

void Updater::SafeRemoveElements() {
    if (_data.ElementsRemove.empty()) return;
    // By index: an element's End may queue more leavers here (or End() the whole updater);
    // those are ended in this same pass. One still in the queue is never ended twice, because
    // End(target) ignores what is already queued until the queue is emptied below.
    for (size_t i = 0; i < _data.ElementsRemove.size(); ++i) {
        IElement* e = _data.ElementsRemove[i];
        e->End();
        auto it = std::find(_data.Elements.begin(), _data.Elements.end(), e);
        if (it != _data.Elements.end()) _data.Elements.erase(it);
    }
    // clear() keeps the capacity, so steady-state advances allocate nothing.
    _data.ElementsRemove.clear();
}
