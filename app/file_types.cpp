/*
 * Holds one static table of file types, built on the first call.
 */
#include "app/file_types.h"

const std::vector<FileTypeAssociation>& VantrelFileTypes() {
  static const std::vector<FileTypeAssociation> types = {
      {".vtproj", "VTProject.1", "VTL Project"},
      {".vtbundle", "VTBundle.1", "VTL Bundle"},
  };
  return types;
}
