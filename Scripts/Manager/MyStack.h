#pragma once
// A list-backed stack whose top is the last element. Unlike std::stack it can take out an item
// from anywhere (a UI element closed while covered), and an empty stack answers Pop and Peek
// with the empty value of T instead of failing.
#include <algorithm>
#include <vector>

template <typename T>
class MyStack {
public:
    int Count() const { return static_cast<int>(_items.size()); }

    // Duplicates are allowed.
    void Push(const T& item) { _items.push_back(item); }

    T Pop() {
        if (_items.empty()) return T{};
        T top = std::move(_items.back());
        _items.pop_back();
        return top;
    }

    T Peek() const { return _items.empty() ? T{} : _items.back(); }

    // The first occurrence from the bottom, wherever it is; nothing when absent.
    void Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) _items.erase(it);
    }

private:
    std::vector<T> _items;
};
