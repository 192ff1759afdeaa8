#pragma once
#include <vector>

#include "platform/file_associations.h"

// The file types the program opens: projects and bundles.
const std::vector<FileTypeAssociation>& VantrelFileTypes();
