// The browse fixture with the shapes files loaded, and sections shown under
// a filter as the panel's tree shows them.
#pragma once

#include "common/BrowseFixture.h"

class SectionFixture : public BrowseFixture {
protected:
    void SetUp() override {
        BrowseFixture::SetUp();
        addShapes();
    }
    // The section's rows under `filter` (applied as the panel does), as text.
    std::string show(LiteTreeItemIterator& section, std::string_view filter = "",
                     bool expandAll = false) {
        rows = std::make_unique<LiteTreeRows>();
        rows->addSection(section);
        rows->setFilter({StringX(filter)}, true, expandAll, nullptr);
        return text(*rows);
    }

    std::unique_ptr<LiteTreeRows> rows; // of the last show
};
