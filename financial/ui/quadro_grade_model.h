#pragma once
// The rows of a section quadro as the grid of its window shows them: one column per
// field of the window's layout, amounts as exact decimal text, the input, total and
// negative looks as colours and fonts, editing where the quadro allows it. A typed
// value goes to the quadro; the grid then shows what was stored. A text that is no
// amount is refused before it reaches the quadro (the grid keeps its editor open).
#include "financial/quadro_aparencia.h"
#include "framework/system/kv_system_currency.h"
#include "framework/ui/kv_cell_text_check.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

class TQuadroGradeModel : public QAbstractTableModel, public IKVCellTextCheck {
    Q_OBJECT
public:
    struct TColuna {
        QString campo;
        QString caption;
        bool monetaria = false;
    };

    explicit TQuadroGradeModel(QObject *parent = nullptr);

    void SetColunas(std::vector<TColuna> colunas);
    const std::vector<TColuna> &Colunas() const { return m_colunas; }
    // After the quadro read its rows again: the same rows are redrawn, other rows reset the grid.
    void Atualizar();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QString RecusaDoTexto(const QModelIndex &index, const QString &texto) const override;

Q_SIGNALS:
    // A typed value the quadro refused or could not store, with the message for the user.
    // Delivered after the editor has closed.
    void FalhaAoGravar(const QString &mensagem);

protected:
    virtual int Linhas() const = 0;
    // The identity of a row, to tell a redraw from a new set of rows.
    virtual QString ChaveDaLinha(int linha) const = 0;
    virtual QString Texto(int linha, const QString &campo) const = 0;
    virtual std::optional<TKVCurrency> Valor(int linha, const QString &campo) const = 0;
    virtual TQuadroAparencia Aparencia(int linha, const QString &campo) const = 0;
    // No cell takes input unless the model says so.
    virtual bool Editavel(int linha, const QString &campo) const;
    // Called only for a cell Editavel allows. Raises EKVError when the value is refused
    // or cannot be stored.
    virtual void Gravar(int linha, const QString &campo, const QString &texto);
    // Why a text typed into a cell that takes input cannot be stored, before it is tried;
    // empty when it can. An amount column takes what ValorDigitado::Ler reads.
    virtual QString RecusaDoValor(int linha, const QString &campo, const QString &texto) const;

private:
    const TColuna *coluna(const QModelIndex &index) const;
    std::vector<TColuna> m_colunas;
    QStringList m_chaves;
};
