#pragma once
// The printed findings of the current monthly period's validation, in the order they
// were written: one band per finding with the error or warning picture, the quadro,
// the code, the title, the whole detail (the band grows with it) and the status.
// SetMostrarTipo limits the list to one kind ("E" or "A"; blank for all).
#include "monthly/report/relatorio_mensal.h"

#include <QImage>

class TValidaReport final : public TRelatorioMensal {
public:
    TValidaReport();
    static QString Titulo() { return QStringLiteral("RELATÓRIO VALIDAÇÃO DA COMPETÊNCIA"); }

    void SetMostrarTipo(const QString &Tipo);
    // The preview under "Valida_Mensal" and the period's suffix.
    void Print() const { Imprimir(); }

    // The pictures of error and warning findings.
    static QImage ImagemErro();
    static QImage ImagemAviso();

protected:
    TKVReportTable Corpo() const override;

private:
    void abrir();

    QString m_tipo;
};
