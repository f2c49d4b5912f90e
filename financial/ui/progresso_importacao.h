#pragma once
// The modal progress window of a file import: shown and observing the import for as
// long as the object lives, no longer observing and closed when it goes, also when the
// import throws.
#include "framework/ui/kv_frm_progress.h"

class TSubject;

class TProgressoImportacao {
public:
    // Barra shows the step bar; Animacao only the busy strip (an import that does not
    // count its lines).
    enum class TMostrar { Barra, Animacao };

    TProgressoImportacao(QWidget *parent,
                         TSubject &importacao,
                         const QString &titulo,
                         const QString &texto,
                         TMostrar mostrar = TMostrar::Barra);
    ~TProgressoImportacao();
    TProgressoImportacao(const TProgressoImportacao &) = delete;
    TProgressoImportacao &operator=(const TProgressoImportacao &) = delete;

private:
    TSubject &m_importacao;
    TKVFrmProgress m_janela;
};
