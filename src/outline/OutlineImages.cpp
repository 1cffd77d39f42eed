#include "outline/OutlineImages.h"

#include "ui/Icons.h"

QIcon OutlineImage(int number) {
  switch (number) {
    case 1:
      return OwnIcon("tree-root");
    case 2:
      return ThemedIcon("folder", "tree-folder");
    case 3:
      return ThemedIcon("folder-open", "tree-folder-open");
    case 4:
    case 8:
      return OwnIcon("tree-star");
    case 5:
      return OwnIcon("tree-gem");
    case 6:
      return OwnIcon("tree-bolt");
    case 7:
      return OwnIcon("tree-link");
    default:
      return QIcon();
  }
}

QIcon StructureImage(int imageId) {
  return OutlineImage(imageId + 3);
}
