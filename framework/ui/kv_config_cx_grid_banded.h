#pragma once
// Adds bands and typed columns to a banded grid in code.
#include "framework/ui/kv_grid_view.h"

#include <memory>

class TKVField;

// One column request; the builder takes it over.
class TKVConfigcxGridBandedColumn {
public:
    QString Caption;
    QString FieldName;
    QString ValueType = QStringLiteral("String");
    int BandIndex = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    int Width = 0;
    QString Hint;
    // The currency editor (0 decimals, "###,##0; -###,##0") unless a mask is given.
    bool CurrencyEditor = false;
    QString Mask;
};

class TKVConfigcxGridBanded {
public:
    // The grid's updates are held until the builder goes.
    explicit TKVConfigcxGridBanded(TKVGridView *grid);
    ~TKVConfigcxGridBanded();
    TKVConfigcxGridBanded(const TKVConfigcxGridBanded &) = delete;
    TKVConfigcxGridBanded &operator=(const TKVConfigcxGridBanded &) = delete;

    int CurrentBandIndex() const { return m_indexBand; }
    bool BestFit() const { return m_bestFit; }
    void SetBestFit(bool value) { m_bestFit = value; }

    // A band at the end; it becomes the current band. Returns its index.
    int AddBand(const QString &captionBand);
    // The caption laid into the edit mask when one is given.
    int AddBand(const QString &captionBand, const QString &mask);
    // A sub-band under bandIndex at position colIndex among its sub-bands.
    int AddBand(const QString &captionBand, int bandIndex, int colIndex);

    void AddColumn(const QString &captionColumn, const QString &fieldName);
    void AddColumn(const QString &captionColumn, int bandIndex);
    void AddColumn(const QString &captionColumn, int bandIndex, const QString &fieldName);
    void AddColumn(const QString &captionColumn, int bandIndex, const QString &fieldName, const QString &valueType);
    void AddColumn(std::unique_ptr<TKVConfigcxGridBandedColumn> obj);
    // Caption ColumnLabel, the field's name, "Integer" for integer fields and
    // "String" for the others, its mask, width and hint.
    void AddColumn(std::unique_ptr<TKVField> kvField, int bandIndex);

private:
    TKVGridView *m_grid;
    int m_indexBand = -1;
    bool m_bestFit = false;
    bool m_updates;
};
