#pragma once
// The rows of a list made from one template (cells of a bag, property rows, information
// lines): made when first needed under their container, hidden and shown again on refreshes
// instead of being made anew.
//
//   _rows.HideAll();
//   for (size_t i = 0; i < items.size(); ++i)
//       if (Row* row = _rows.Show(i, rowTemplate, container.Get(), "PopupTankInfo")) row->Fill(items[i]);
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Engine.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"

template <class T>
class RowList {
public:
    void HideAll() {
        for (auto& ref : _rows)
            if (T* row = ref.Get()) row->gameObject()->SetActive(false);
    }

    // Row `index`, active: the one made earlier, or a new one from `rowTemplate` under
    // `parent`. nullptr (logged, naming `owner`) when the template cannot give a T.
    T* Show(size_t index, const engine::TemplateRef& rowTemplate, engine::GameObject* parent,
            const std::string& owner) {
        T* row = index < _rows.size() ? _rows[index].Get() : nullptr;
        if (!row) {
            engine::GameObject* object =
                rowTemplate && parent ? engine::Engine::Get().templates().Instantiate(*rowTemplate.target, parent)
                                      : nullptr;
            row = object ? object->GetComponent<T>() : nullptr;
            if (!row) {
                engine::Log::Error("{0}: the row template '{1}' cannot be made", owner, rowTemplate.name);
                return nullptr;
            }
            if (index < _rows.size())
                _rows[index] = engine::Ref<T>(row);
            else
                _rows.emplace_back(row);
        }
        row->gameObject()->SetActive(true);
        return row;
    }

    // The active rows, in order.
    std::vector<T*> Shown() const {
        std::vector<T*> out;
        for (const auto& ref : _rows)
            if (T* row = ref.Get(); row && row->gameObject()->activeSelf()) out.push_back(row);
        return out;
    }

private:
    std::vector<engine::Ref<T>> _rows;
};
