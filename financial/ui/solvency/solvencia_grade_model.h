#pragma once
// The two grids of a solvency page: the equity lines (description and value, the
// value typed in place) and the participations (CNPJ, name of the controlled
// company and value, read-only: the dialog edits them).
#include "financial/solvency/solvencia_quadro.h"
#include "financial/ui/quadro_grade_model_de.h"

class TSolvenciaPatrimonioGradeModel
    : public TQuadroValorGradeModel<TSolvenciaQuadro, TSolvenciaPatrimonioLinha, &TSolvenciaQuadro::Patrimonio> {
    Q_OBJECT
public:
    // The quadro outlives the model. Captions come from the table's description.
    explicit TSolvenciaPatrimonioGradeModel(TSolvenciaQuadro &quadro, QObject *parent = nullptr);

protected:
    QString Texto(int linha, const QString &campo) const override;
};

class TSolvenciaParticipacaoGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    explicit TSolvenciaParticipacaoGradeModel(TSolvenciaQuadro &quadro, QObject *parent = nullptr);

protected:
    int Linhas() const override;
    QString ChaveDaLinha(int linha) const override;
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;

private:
    TSolvenciaQuadro &m_quadro;
};
