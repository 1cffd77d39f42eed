/*
 * Maps the tree's picture numbers to icons, loading each picture once on first use and answering
 * an empty icon for any number outside 1 to 8.
 */
#include "outline/OutlineImages.h"

#include <array>

#include "ui/Icons.h"

namespace {
QIcon LoadOutlineImage(int number) {
  switch (number) {
    case 1:
      return OwnIcon("tree-root");
    case 2:
      return ThemedIcon("folder", "tree-folder");
    case 3:
      return ThemedIcon("folder-open", "tree-folder-open");
    case 4:
    // Pictures 4 and 8 share one icon.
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
}  // namespace

// Every node shows one of these: they are made once, not per node.
QIcon OutlineImage(int number) {
  // Built once on the first call; slot 0 stays empty so that a picture number indexes the array
  // directly.
  static const std::array<QIcon, 9> images = [] {
    std::array<QIcon, 9> made;
    for (int i = 1; i < 9; ++i)
      made[i] = LoadOutlineImage(i);
    return made;
  }();
  return number > 0 && number < 9 ? images[number] : QIcon();
}

QIcon StructureImage(int imageId) {
  // Structure image 1 gives picture 4 and 5 gives picture 8; 6 gives 9, which is out of range and
  // shows no icon.
  return OutlineImage(imageId + 3);
}
