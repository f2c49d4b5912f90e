#pragma once
// The columns of an import file as its import reads them. Each import keeps one
// definition and takes its field count (and what else it checks) from it; the
// layout window describes the file from the same definition, so that help and
// import cannot disagree.
#include <QChar>
#include <QString>
#include <vector>

struct TZQColunaLayout {
    QString Nome;
    QString Formato;
    QString Exemplo;
};

struct TZQLayoutImportacao {
    // What the file holds, for the window's title ("Layout do <Nome> (CSV)").
    QString Nome;
    // What one line of the file stands for ("uma linha por conta").
    QString Linha;
    // The file's columns, in order.
    std::vector<TZQColunaLayout> Colunas;
    QChar Separador = QLatin1Char(';');
    // A closing remark (how a header line is skipped, …); may be empty.
    QString Observacao;

    int QuantidadeCampos() const { return static_cast<int>(Colunas.size()); }
    // The column names in order, joined by the separator.
    QString Nomes() const;
    // One line of a file in this layout, built from the examples.
    QString LinhaExemplo() const;
};
