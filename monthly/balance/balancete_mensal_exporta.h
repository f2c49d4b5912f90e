#pragma once
// The export of a monthly trial balance: the six columns "Conta", "Descrição",
// "Saldo Inicial", "Débito", "Crédito" and "Saldo Final" of every account in code
// order, written as an .xlsx workbook, ';'-separated UTF-8 text (its texts as the
// trial-balance import reads them back: ExportarBalancete::CampoTextoCSV) or an HTML page.
// Each file is written beside the chosen one and takes its place only when
// complete, so a failed export keeps the previous file.
#include "framework/system/kv_system_currency.h"
#include "periods/quarterly/exportar_balancete.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TBalanceteMensalLinhaExportada {
    QString Conta;
    QString Descricao;
    TKVCurrency SaldoInicial, Debito, Credito, SaldoFinal;
};

class TBalanceteMensalExporta {
public:
    explicit TBalanceteMensalExporta(const QString &CompetenciaMensalID) : m_id(CompetenciaMensalID) {}

    // "Balancete-Mensal-" + the period id.
    QString NomeProposto() const;
    static const QStringList &Titulos();
    // The rows of the period, ordered by account.
    QList<TBalanceteMensalLinhaExportada> Linhas() const;

    // Raises EKVError; the file of that name is then as it was.
    void Exportar(TTipoExportacao tipo, const QString &arquivo) const;

private:
    QString m_id;
};
