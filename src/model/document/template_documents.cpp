/*
 * Holds the program's one list of template documents, created on first call.
 */
#include <vector>

#include "model/document/document.h"

std::vector<CTalDoc*>& GetTemplateDocuments() {
    static std::vector<CTalDoc*> documents;
    return documents;
}
