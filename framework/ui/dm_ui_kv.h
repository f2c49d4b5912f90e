#pragma once
// The shared look of the program: the skin (a named palette and style sheet),
// Qt's own Brazilian Portuguese texts for standard buttons and dialogs, the
// hint format and the shared image lists. One instance, created at start-up.
#include "framework/ui/kv_resource_manager.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class TdmUIKV : public QObject {
    Q_OBJECT
public:
    // The instance, or nullptr before Create.
    static TdmUIKV *Instance();
    // Creates the instance once (later calls return it), loads the Portuguese
    // texts and applies the default skin "Office2010Blue".
    static TdmUIKV *Create();
    static void Destroy();

    // Skin names are compared without case; an empty or unknown name gives
    // the native look. Repaints every window.
    void SetSkinName(const QString &skinName);
    QString SkinName() const { return m_skinName; }
    // The skins this module knows, in their written case.
    static QStringList SkinNames();
    static bool IsKnownSkin(const QString &skinName);

    // True when Qt's Portuguese translations were found and installed.
    bool TranslationsLoaded() const { return m_translationsLoaded; }

    QColor GetPanelColor() const { return Qt::white; }
    QColor GetWarningPanelColor() const { return QColor(255, 255, 0); }
    // Background of every standard grid: the skin's base colour.
    QColor GridBackground() const;
    // Column headers of the grids.
    QColor HeaderColor() const;
    QColor HeaderTextColor() const;

    TKVImageList Img16x16;
    TKVImageList Img32x32;
    TKVImageList Img48x48;

    struct Hint {
        QString caption; // bold title, empty for a plain hint
        QString text;
    };
    // A control's hint "short|long": the shown text (cut before any '(') becomes
    // the title and the part after '|' the text, "<br>" being line breaks.
    static Hint FormatHint(const QString &shownText, const QString &controlHint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TdmUIKV();
    ~TdmUIKV() override;
    QString m_skinName;
    QString m_nativeStyle;
    bool m_translationsLoaded = false;
};
