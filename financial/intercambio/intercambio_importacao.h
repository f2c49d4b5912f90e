#pragma once
// The intercâmbio file of a quarter: ';'-separated lines "code;balance;direction;flag"
// (code: 6 digits of an ANS registration or 14 of a CNPJ; direction AR or AP). Every
// line is read and checked first; the quarter's rows are replaced only when no line
// has an error, in one transaction.
#include "financial/intercambio/intercambio_linha_importada.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TIntercambioImportacao {
public:
    TIntercambioConteudo Conteudo = TIntercambioConteudo::Todos;
    bool PrimeiraLinhaCabecalho = false;
    bool SomarAutomatico = true;
    // Called before each line read and each row written (position, count).
    std::function<void(int, int)> Progresso;

    // An amount in Brazilian or international writing: the last '.' or ',' is the
    // decimal separator, the text is cut (not rounded) two places after it; 0 when it
    // is no number.
    static TKVCurrency Valor_Decimal(const QString &texto);
    // The text of a file: a byte-order mark selects UTF-8 or UTF-16, otherwise Windows-1252.
    static QString Decodificar(const QByteArray &bytes);

    // Checks every line of the text for the current operator and quarter.
    void Ler(const QString &texto);
    const TIntercambioLinhasImportadas &Linhas() const { return m_linhas; }
    int QtdErros() const;

    // Replaces the quarter's rows of the chosen directions by the accepted lines, in one
    // transaction (a database error leaves the former rows). Raises when any line has an error.
    void Gravar();

private:
    void lerLinha(int numero, QString linha);
    TIntercambioLinhasImportadas m_linhas;
    QString m_trimestre;
};
