#pragma once
// The findings of a text-file import, line by line: errors, which make the
// import refuse the file, and warnings ("avisos"), which do not. The entries
// keep the order in which they were added.
#include "framework/data/kv_data_mem_table.h"

#include <QString>

class TZQImportaErro {
public:
    // Longest line text kept; longer text is cut.
    static constexpr int LinhaConteudoSize = 255;
    enum TipoAlerta : int { taErro = 0, taAviso = 1 };

    // Builds and opens the empty table: LinhaNumero, LinhaConteudo, TipoAlerta, Mensagem.
    TZQImportaErro();
    TZQImportaErro(const TZQImportaErro &) = delete;
    TZQImportaErro &operator=(const TZQImportaErro &) = delete;
    ~TZQImportaErro();

    // LinhaNumero is the 1-based physical line of the file; 0 when the entry
    // concerns no line.
    void AddError(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem);
    void AddError(const QString &LinhaConteudo, const QString &Mensagem);
    void AddError(const QString &Mensagem);
    void AddAlert(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem);
    void AddAlert(const QString &LinhaConteudo, const QString &Mensagem);
    void AddAlert(const QString &Mensagem);

    int GetErrorsCount() const { return m_errorsCount; }
    int GetAlertsCount() const { return m_alertsCount; }
    bool HasError() const { return m_errorsCount > 0; }
    bool HasAlert() const { return m_alertsCount > 0; }

    // The table, for a grid or a report; the list keeps owning it.
    TKVMemTable &GetDataset() { return m_dataset; }
    const TKVMemTable &GetDataset() const { return m_dataset; }

    // Label a grid shows for a column of the table ("Linha #", "Conteudo",
    // "Erro ou Aviso"); the name itself for any other.
    static QString DisplayLabel(const QString &fieldName);

private:
    void AddLine(int LinhaNumero, const QString &LinhaConteudo, const QString &Mensagem, TipoAlerta tipo);

    TKVMemTable m_dataset;
    int m_errorsCount = 0;
    int m_alertsCount = 0;
};
