#pragma once
// The findings of one validation run: one row per error ("erro") or warning
// ("aviso") with its section and message, and the running counts of both. Rows
// read kind first, then section (warnings before errors). A finding about one row of
// its section also carries that row's key ("Chave": the account code for the trial
// balance), with which the section's window selects the row; empty otherwise.
#include "framework/data/kv_data_mem_table.h"

#include <QByteArray>
#include <QString>

class TZQTBValidaErro {
public:
    TZQTBValidaErro();
    TZQTBValidaErro(const TZQTBValidaErro &) = delete;
    TZQTBValidaErro &operator=(const TZQTBValidaErro &) = delete;

    // Tipo in any case: "erro" counts as an error, anything else as a warning.
    // False when RemoveDuplicate is set and the same message text is already there.
    bool
    AdicionarErro(const QString &Tipo, const QString &Quadro, const QString &Erro, const QString &Chave = QString());
    int GetQtdErros() const { return m_erro; }
    int GetQtdAvisos() const { return m_aviso; }
    // Warnings count too.
    bool HasError() const { return m_erro > 0 || m_aviso > 0; }
    TKVMemTable &Dataset() { return m_dataset; }
    const TKVMemTable &Dataset() const { return m_dataset; }
    bool RemoveDuplicate() const { return m_removeDuplicate; }
    void SetRemoveDuplicate(bool value) { m_removeDuplicate = value; }

    // The PNG bytes copied into error and warning rows.
    const QByteArray &PngError() const { return m_pngError; }
    const QByteArray &PngWarning() const { return m_pngWarning; }

private:
    void LoadImages();
    bool contemMensagem(const QString &Erro) const;

    TKVMemTable m_dataset;
    int m_erro = 0;
    int m_aviso = 0;
    bool m_removeDuplicate = false;
    QByteArray m_pngError;
    QByteArray m_pngWarning;
};
