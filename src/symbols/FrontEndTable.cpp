/*
 * Holds one front-end pointer per file type in a fixed array; types outside it are ignored by set
 * and give null from find.
 */
#include "symbols/FrontEndTable.h"

void FrontEndTable::set(int fileType, FrontEnd frontEnd) {
    if (fileType >= 0 && size_t(fileType) < byType_.size())
        byType_[size_t(fileType)] = frontEnd;
}

FrontEnd FrontEndTable::find(int fileType) const {
    return fileType >= 0 && size_t(fileType) < byType_.size() ? byType_[size_t(fileType)] : nullptr;
}
