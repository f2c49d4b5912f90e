#pragma once
// The registration check of the current operator and quarter before its XML is
// generated: a fixed sequence of rules over the registration tables, one finding
// per broken rule (an "Erro" blocks the filing, an "Aviso" only informs).
#include "framework/data/kv_data_query.h"
#include "framework/files/kv_patterns.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QString>
#include <memory>

class TValidaCadastral : public TSubject {
public:
    TValidaCadastral();

    // Runs every rule into ZQTBValidaErro (the operator and quarter are read from
    // the application variables when it starts). Database errors raise.
    bool Validar();

    TZQTBValidaErro &ZQTBValidaErro() { return *m_zqtbValidaErro; }

    // The XML element of the operator's modality for the modality and segmentation
    // codes (compared trimmed, in upper case); empty for another pair.
    static QString ElementoModalidade(const QString &modalidade, const QString &segmentacao);

private:
    // chave: the key of the section row the finding is about (empty when none).
    void adicionar(const QString &tipo, const QString &quadro, const QString &erro, const QString &chave = QString());
    // The statement opened with the operator and quarter bound; its "total" column.
    TKVQueryPtr consulta(const QString &sql) const;
    int contar(const QString &sql) const;

    std::unique_ptr<TZQTBValidaErro> m_zqtbValidaErro;
    QString m_idOperadora;
    QString m_idTrimestre;
};
