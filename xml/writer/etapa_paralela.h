#pragma once
// A stage of a long writing that runs on a thread of its own: what one thread gives
// (Acrescentar) waits in a queue of bounded size and is taken by the stage in runs, in
// the order given, so that the giving thread goes on with its own work meanwhile and
// waits only when the stage is that far behind.
//
// Trabalho runs on the stage's thread for each run of items; Fim runs there after the
// last one. What either raises ends the stage: the items given afterwards go nowhere,
// and Concluir raises it on the giving thread. The thread is joined by Concluir, or by
// the object (which then leaves the stage where it is) on every other path.
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

template <typename T>
class TEtapaParalela {
public:
    using TTrabalho = std::function<void(std::deque<T> &lote)>;

    // maximo: the weight the queue holds at most (each item weighs what Acrescentar says).
    TEtapaParalela(qsizetype maximo, TTrabalho trabalho, std::function<void()> fim = {})
        : m_maximo(maximo), m_trabalho(std::move(trabalho)), m_fim(std::move(fim))
    {
        // Started last, once everything it reads is in place.
        m_thread = std::thread([this] { executar(); });
    }
    ~TEtapaParalela() { encerrar(true); }
    TEtapaParalela(const TEtapaParalela &) = delete;
    TEtapaParalela &operator=(const TEtapaParalela &) = delete;

    // Waits for room; false, the item dropped, once the stage has ended.
    bool Acrescentar(T item, qsizetype peso = 1)
    {
        {
            std::unique_lock lock(m_mutex);
            m_espaco.wait(lock, [&] { return m_encerrada || m_peso < m_maximo; });
            if (m_encerrada)
                return false;
            m_fila.push_back(std::move(item));
            m_peso += peso;
        }
        m_itens.notify_one();
        return true;
    }

    // After the last item: waits for the stage to take them all and end; raises what it
    // raised. Asked again, it says the same.
    void Concluir()
    {
        encerrar(false);
        if (m_falha)
            std::rethrow_exception(m_falha);
    }

private:
    void encerrar(bool interromper)
    {
        {
            std::lock_guard lock(m_mutex);
            m_terminar = true;
            m_interromper = m_interromper || interromper;
        }
        m_itens.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

    void executar()
    {
        try {
            for (;;) {
                std::deque<T> lote;
                bool ultimo = false;
                {
                    std::unique_lock lock(m_mutex);
                    m_itens.wait(lock, [&] { return m_terminar || m_interromper || !m_fila.empty(); });
                    if (m_interromper)
                        break;
                    lote.swap(m_fila);
                    m_peso = 0;
                    // Told only after the last item: the queue held them all.
                    ultimo = m_terminar;
                }
                m_espaco.notify_one();
                if (!lote.empty())
                    m_trabalho(lote);
                if (ultimo) {
                    if (m_fim)
                        m_fim();
                    break;
                }
            }
        } catch (...) {
            m_falha = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            m_encerrada = true;
        }
        m_espaco.notify_one();
    }

    const qsizetype m_maximo;
    const TTrabalho m_trabalho;
    const std::function<void()> m_fim;
    std::mutex m_mutex;
    // The stage waits for items (or the end), the giving thread for room.
    std::condition_variable m_itens;
    std::condition_variable m_espaco;
    std::deque<T> m_fila;
    qsizetype m_peso = 0;
    bool m_terminar = false;
    bool m_interromper = false;
    bool m_encerrada = false;
    // Set by the stage's thread, read after it has been joined.
    std::exception_ptr m_falha;
    std::thread m_thread;
};
