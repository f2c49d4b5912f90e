#pragma once
// Loads named pictures into an image list and remembers which name got which
// index; also gives text resources and writes byte resources to files.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class QLabel;

// The pictures of a tree, tool bar or status bar, by index.
class TKVImageList {
public:
    int Count() const { return static_cast<int>(m_images.size()); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height);
    int Add(const QPixmap &pixmap);
    void Clear() { m_images.clear(); }
    QPixmap Pixmap(int index) const;
    // A null icon for an index out of range (-1: no picture).
    QIcon Icon(int index) const;

private:
    std::vector<QPixmap> m_images;
    int m_width = 16;
    int m_height = 16;
};

class TKVResourceManager {
public:
    TKVResourceManager() = default;

    TKVImageList *ImageList() const { return m_imageList; }
    // Images already in the list stay; numbering continues after them.
    void SetImageList(TKVImageList *value);
    void SetImageSize(int size);

    // Adds the picture (KV_NOIMAGE16/32 when the name is unknown) and returns its
    // index. The same name added twice is added twice.
    int AddImage(const QString &resourceName);
    void AddImage(const QStringList &resourceNames);
    int AddIcon(const QString &resourceName) { return AddImage(resourceName); }
    // Index recorded for the name (any case), -1 when none.
    int GetImageIndex(const QString &resourceName) const;
    // The picture into an image control (KV_NOIMAGE32 when unknown).
    void GetImage(const QString &resourceName, QLabel *image) const;
    void ClearAll();

    // Text resource by identifier, at most 255 characters; a missing one is
    // reported in a warning box and gives an empty text.
    QString GetString(int constantName) const;
    static void RegisterString(int constantName, const QString &text);
    // Writes the byte resource ":/NAME" (exact name, then upper case) to the file.
    bool ExtractAndSave(const QString &resourceName, const QString &fileName) const;

private:
    TKVImageList *m_imageList = nullptr;
    int m_imageSize = 0;
    int m_currentIndex = 0;
    std::vector<std::pair<QString, int>> m_table;
};
