#pragma once

#include <QIcon>

// The pictures of the object tree, by 1-based number: 1 the document, 2 a closed folder,
// 3 an open folder, 4 to 8 the structure kinds.
QIcon OutlineImage(int number);
// The picture of a structure with this image number (1 to 5): picture number + 3.
QIcon StructureImage(int imageId);
