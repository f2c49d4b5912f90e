#pragma once
// The import of the quarter's assistance-coverage values from a ';'-separated text
// file: each line names an account, a mode and its amounts (8 fields for a medical
// row, 3 for a dental one). Every line is checked first; only when none is rejected
// are the quarter's values zeroed, the lines added up and the totals recalculated,
// in one transaction. With a rejected line nothing changes.
#include "framework/system/kv_system_currency.h"

#include <QMap>
#include <QString>
#include <memory>

class TZQImportaErro;

class TImportarCoberturaAssistencial {
public:
    // The quarter's rows of the current operator are read at once.
    explicit TImportarCoberturaAssistencial(const QString &ID_Trimestre);
    ~TImportarCoberturaAssistencial();

    // The column suffix of a type code (case ignored) accepted in the quarter; empty
    // when the code is not accepted there.
    static QString Modo(const QString &Codigo, const QString &Trimestre);

    // Checks every line; writes only when no line was rejected (see HasError). A file
    // that cannot be read or a database error raises EKVError and changes nothing.
    void Importar(const QString &NomeArquivo);

    bool m_primeiraLinhaCabecalho = false;
    bool HasError() const { return m_hasError; }
    TZQImportaErro &Erros() { return *m_zqImportaErro; }

private:
    void lerLinha(int numero, const QString &original);
    void rejeitar(int numero, const QString &linha, const QString &mensagem);
    void gravar() const;

    QString m_id_Trimestre;
    bool m_hasError = false;
    std::unique_ptr<TZQImportaErro> m_zqImportaErro;
    // Account of each row of the quarter and its type ("H" or "O").
    QMap<QString, QString> m_dadosConta;
    // The additions of the good lines: account, then field name, to the cent.
    QMap<QString, QMap<QString, TKVCurrency>> m_somas;
};
