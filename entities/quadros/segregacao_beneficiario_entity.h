#pragma once
// Beneficiaries of an operator at the end of an exercise, which decides how the
// provision for claims is split by age in the quarters of the following year.
#include "entities/quadros/segregacao_beneficiario_base_entity.h"

class TSegregacao_BeneficiarioDAL : public TSegregacao_BeneficiarioBaseDAL {
public:
    // The year before the quarter's year ("2023" for "202401"); EKVError when the
    // first four characters are no number.
    static QString ObterExercicioAnterior(const QString &Trimestre);
    // Count of the current operator for the exercise before the current quarter; 0 when none.
    int ObterQTDBeneficiario();
    // 60 below 100000 beneficiaries, else 30.
    static int ObterSegregacaoDias(int qtdBeneficiario);
    // Replaces the current operator's row of that exercise. One transaction.
    void SalvarQtdBeneficiario(int qtdBeneficiario);
    // Leaves one row per operator and exercise, keeping the largest count other than
    // 100000 (100000 when there is no other). One transaction: a failure changes nothing.
    void DeletarDuplicados();
};
